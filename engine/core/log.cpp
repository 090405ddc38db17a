/*
 * Sends each line to the installed sink or, without one, to stderr; the sink and the minimum level
 * are shared by the whole process.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogLevel minimumLevel = LogLevel::Info;
Log::Sink sink;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // The sink is tested before the level, so it also receives lines below the minimum.
  if (sink) {
    sink(level, text);
    return;
  }
  if (level < minimumLevel) return;
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetMinimumLevel(LogLevel level) {
  minimumLevel = level;
}

Log::Sink Log::SetSink(Sink newSink) {
  return std::exchange(sink, std::move(newSink));
}

}  // namespace engine
