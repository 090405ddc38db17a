#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace engine::sdl {

// One line per presented frame, for scripts/measure: the frame number, the monotonic clock
// and the whole process's CPU time in seconds, and the bytes the texture cache holds. Written only
// when KLONDIKE_FRAME_LOG names a file; otherwise the program writes nothing per frame.
class PresentLog {
 public:
  PresentLog();
  ~PresentLog();
  PresentLog(const PresentLog&) = delete;
  PresentLog& operator=(const PresentLog&) = delete;

  void Presented(std::uint64_t frame, std::size_t cachedBytes);
  std::uint64_t presents() const { return presents_; }

 private:
  std::FILE* file_ = nullptr;
  std::uint64_t presents_ = 0;
};

}  // namespace engine::sdl
