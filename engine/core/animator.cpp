/*
 * Plays one clip at a time: a trigger poses the node at 0 and registers with the world, Advance
 * moves the pose on, and Finish is the single way out, whether the clip ran out, was cut off or
 * was disabled.
 */
#include "engine/core/animator.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

void Animator::AddClip(const std::string& trigger, AnimationClip clip) {
  clips_[trigger] = std::move(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
  auto it = clips_.find(trigger);
  if (it == clips_.end()) {
    Log::Warn("animator: '", node().name, "' has no clip for trigger '", trigger, "'");
    return;
  }
  if (playing_) Finish();
  state_ = trigger;
  // Map elements stay in place when others are added, so this pointer outlives later AddClip
  // calls.
  playing_ = &it->second;
  elapsed_ = 0;
  if (!IsActiveAndEnabled()) {
    Finish();
    return;
  }
  if (playing_->apply) playing_->apply(node(), 0);
  world().RegisterAnimator(*this);
}

void Animator::Advance(float gameDelta, float realDelta) {
  if (!playing_) return;
  elapsed_ += useRealTime ? realDelta : gameDelta;
  // Testing before the division also ends a clip of zero duration here, so it never divides by
  // zero.
  if (elapsed_ >= playing_->duration) {
    Finish();
    return;
  }
  if (playing_->apply) playing_->apply(node(), elapsed_ / playing_->duration);
}

void Animator::Finish() {
  const AnimationClip* clip = playing_;
  playing_ = nullptr;
  if (clip->apply) clip->apply(node(), 1);
  state_ = clip->next;
}

void Animator::OnDisabled() {
  if (playing_) Finish();
  state_ = kIdle;
}

}  // namespace engine
