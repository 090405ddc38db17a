#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/headless/recording_audio.h"

namespace engine::headless {

// The test backend: a world with a clock you step, input you inject in table units or
// screen pixels, a recording audio device, and nothing drawn.
class Harness {
 public:
  static constexpr float kFrame = 1.f / 60;
  // Tests are repeatable: the world's generator starts from this seed unless told another.
  static constexpr std::uint64_t kSeed = 1;

  explicit Harness(std::uint64_t seed = kSeed);
  ~Harness();

  World& world() { return world_; }
  RecordingAudio& audio() { return *audio_; }

  // A preference store in `folder` (plain mode), installed into the world with its timed
  // saves on the harness's stepped real time.
  Prefs& UsePrefs(const std::filesystem::path& folder);

  void Step(float delta = kFrame) { world_.Step(delta); }
  void Frames(int count, float delta = kFrame);
  void RunFor(float seconds, float delta = kFrame);
  // Steps until `done` holds, at most maxFrames frames; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000, float delta = kFrame);

  void SetScreenSize(int widthPx, int heightPx) { world_.SetScreenSize(widthPx, heightPx); }
  void Pause() { world_.SendAppPause(true); }
  void Resume() { world_.SendAppPause(false); }

  // Pointer events, queued for the next frame. Positions in table units...
  void Press(Vec2 table) { world_.input().PushPress(world_.TableToScreen(table)); }
  void Move(Vec2 table) { world_.input().PushMove(world_.TableToScreen(table)); }
  void Release(Vec2 table) { world_.input().PushRelease(world_.TableToScreen(table)); }
  // ...or in screen pixels.
  void PressScreen(Vec2 px) { world_.input().PushPress(px); }
  void MoveScreen(Vec2 px) { world_.input().PushMove(px); }
  void ReleaseScreen(Vec2 px) { world_.input().PushRelease(px); }
  void Key(engine::Key key, engine::KeyMod mods = engine::KeyMod::None) {
    world_.input().PushKey(key, mods);
  }

  // Whole gestures, one event a frame: a tap, and a drag through `steps` moves.
  void Tap(Vec2 table);
  void Drag(Vec2 from, Vec2 to, int steps = 6);

 private:
  World world_;
  std::shared_ptr<RecordingAudio> audio_;
};

}  // namespace engine::headless
