#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The debug log: lines go to stderr ("[warn] prefs: ..."). Tests may install a sink to
// read what was logged; the player never sees any of it.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void SetMinimumLevel(LogLevel level);
  // Replaces the stderr writer; an empty sink restores it. Returns the previous sink.
  static Sink SetSink(Sink sink);

  template <typename... Parts>
  static void Debug(const Parts&... parts) {
    Write(LogLevel::Debug, Join(parts...));
  }
  template <typename... Parts>
  static void Info(const Parts&... parts) {
    Write(LogLevel::Info, Join(parts...));
  }
  template <typename... Parts>
  static void Warn(const Parts&... parts) {
    Write(LogLevel::Warning, Join(parts...));
  }
  template <typename... Parts>
  static void Error(const Parts&... parts) {
    Write(LogLevel::Error, Join(parts...));
  }

 private:
  template <typename... Parts>
  static std::string Join(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
  }
};

}  // namespace engine
