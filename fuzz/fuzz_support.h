#pragma once

// What every fuzz target shares: a quiet log, a scratch folder, and a way to stop at once
// on a broken promise (libFuzzer keeps the input that did it).

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

// The readers log what they refuse; at thousands of inputs a second that is only noise.
inline void QuietLog() {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// A folder of this process's own, in memory when the system has one, removed at exit.
inline std::filesystem::path ScratchFolder(const char* name) {
  static std::filesystem::path made;
  std::filesystem::path base = "/dev/shm";
  std::error_code error;
  if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
  std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
  if (!made.empty() || !::mkdtemp(pattern.data())) std::abort();
  made = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  return made;
}

[[noreturn]] inline void Broken(const char* promise) {
  std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
  std::abort();
}

}  // namespace fuzz
