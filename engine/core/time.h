#pragma once

#include <cstdint>

namespace engine {

// The clocks of one frame. The backend hands the world each frame's real delta; game time
// is that delta times the time scale, so a scale of 0 freezes everything on game time.
struct Time {
  double time = 0;      // game time, seconds
  double realTime = 0;  // real time since the world began, seconds
  float deltaTime = 0;  // game time of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace engine
