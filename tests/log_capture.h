#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

// Everything logged at warning level or above while it lives; restores the previous sink
// afterwards.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level >= engine::LogLevel::Warning) warnings_ += std::string(text) + "\n";
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& warnings() const { return warnings_; }
  bool Warned(std::string_view part) const { return warnings_.find(part) != std::string::npos; }

 private:
  engine::Log::Sink previous_;
  std::string warnings_;
};
