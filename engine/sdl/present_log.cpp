/*
 * Writes one text line for each presented frame to a file named by an environment variable: the
 * constructor opens it, Presented adds and flushes a line, and the destructor closes it; without a
 * file only the count advances.
 */
#include "engine/sdl/present_log.h"

#include <time.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

PresentLog::PresentLog() {
  const char* path = std::getenv("KLONDIKE_FRAME_LOG");
  if (!path || !*path) return;
  // Mode "w" empties whatever an earlier run left under this name.
  file_ = std::fopen(path, "w");
  if (!file_) Log::Warn("sdl: cannot write the frame log ", path);
}

PresentLog::~PresentLog() {
  if (file_) std::fclose(file_);
}

void PresentLog::Presented(std::uint64_t frame, std::size_t cachedBytes) {
  // Counted before the file check, so presents() also holds with the log off.
  ++presents_;
  if (!file_) return;
  std::fprintf(file_, "present %llu %.6f %.6f %zu\n", static_cast<unsigned long long>(frame),
               Seconds(CLOCK_MONOTONIC), Seconds(CLOCK_PROCESS_CPUTIME_ID), cachedBytes);
  // The measuring script reads it while the program runs.
  std::fflush(file_);
}

}  // namespace engine::sdl
