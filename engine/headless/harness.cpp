/*
 * Drives a world one step at a time for tests. The gestures only queue pointer events, which the
 * world hands out during a step, so each event is followed by one.
 */
#include "engine/headless/harness.h"

#include "engine/prefs/prefs.h"

namespace engine::headless {

// The recorder is built from the world's clips, so `world_` must stay declared before `audio_`.
Harness::Harness(std::uint64_t seed) : audio_(std::make_shared<RecordingAudio>(world_.clips())) {
  world_.random().Seed(seed);
  world_.SetAudioDevice(audio_);
  world_.SetScreenSize(720, 1280);
}

Harness::~Harness() = default;

Prefs& Harness::UsePrefs(const std::filesystem::path& folder) {
  Prefs::Install(world_, std::make_shared<Prefs>(folder));
  return world_.prefs();
}

void Harness::Frames(int count, float delta) {
  for (int i = 0; i < count; ++i) world_.Step(delta);
}

// The microsecond taken off keeps a rounding shortfall in the clock from costing one extra frame.
void Harness::RunFor(float seconds, float delta) {
  // Whole frames, the last one reaching or passing the time.
  const double end = world_.time().realTime + seconds - 1e-6;
  while (world_.time().realTime < end) world_.Step(delta);
}

// The condition is tested before each step and once after the last, so maxFrames of 0 still tests
// it once.
bool Harness::RunUntil(const std::function<bool()>& done, int maxFrames, float delta) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world_.Step(delta);
  }
  return done();
}

void Harness::Tap(Vec2 table) {
  Press(table);
  Step();
  Release(table);
  Step();
}

// From 0 to 60 in 6 steps the moves land on 10, 20 and so on up to 60, so the last one is already
// at `to`.
void Harness::Drag(Vec2 from, Vec2 to, int steps) {
  Press(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    Move(from + (to - from) * (float(i) / steps));
    Step();
  }
  Release(to);
  Step();
}

}  // namespace engine::headless
