#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {

// One animation, written in code: `apply` poses the node (and its children) for the
// fraction t of the clip, 0 to 1. When the clip ends the animator rests in `next`.
struct AnimationClip {
  float duration = 0.25f;
  std::function<void(Node&, float t)> apply;
  std::string next = "Idle";
};

// Named triggers and a named current state. "Idle" is the resting state every animator
// starts in; a trigger plays its clip from the start, cutting off the one playing.
// Clips run on game time unless useRealTime is set (dialogs keep animating under a
// paused game). An animator that is not active jumps to the clip's last pose at once, and
// one that is deactivated mid-clip finishes the pose and rests, so a node shown again
// always starts from "Idle".
class Animator : public Behaviour {
 public:
  static inline const std::string kIdle = "Idle";

  void AddClip(const std::string& trigger, AnimationClip clip);
  void SetTrigger(const std::string& trigger);
  const std::string& CurrentState() const { return state_; }
  bool IsPlaying() const { return playing_ != nullptr; }
  bool HasClip(const std::string& trigger) const { return clips_.count(trigger) != 0; }

  bool useRealTime = false;

  // Called by the world once a frame.
  void Advance(float gameDelta, float realDelta);

  void OnDisabled() override;

 private:
  void Finish();

  std::map<std::string, AnimationClip> clips_;
  std::string state_ = kIdle;
  const AnimationClip* playing_ = nullptr;
  float elapsed_ = 0;
};

}  // namespace engine
