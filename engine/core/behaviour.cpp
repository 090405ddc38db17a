/*
 * Links game code on a node to its world: sequences go to the scheduler with this behaviour as
 * owner, so they can be counted or cancelled together, and a delayed call is a small sequence too.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The parameters are taken by value because they must live in the coroutine's frame past the wait,
// after the caller has returned.
Sequence CallAfter(float delay, std::function<void()> fn) {
  co_await Wait(delay);
  fn();
}

}  // namespace

World& Behaviour::world() const {
  return node_->world();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  world().Awaken(*node_);
}

bool Behaviour::IsActiveAndEnabled() const {
  // The null test comes before any use of the node, so an unattached behaviour reads as inactive.
  return enabled_ && node_ && !node_->IsDestroyed() && node_->ActiveInHierarchy();
}

SequenceId Behaviour::StartSequence(Sequence sequence) {
  if (!IsActiveAndEnabled()) {
    Log::Warn("sequence: not started on inactive object '", node_ ? node_->name : "?", "'");
    return 0;
  }
  return world().scheduler().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) {
  world().scheduler().Cancel(id);
}
void Behaviour::StopAllSequences() {
  world().scheduler().CancelOwnedBy(this);
}
int Behaviour::RunningSequences() const {
  return world().scheduler().CountOwnedBy(this);
}

SequenceId Behaviour::Invoke(float delay, std::function<void()> fn) {
  return StartSequence(CallAfter(delay, std::move(fn)));
}

}  // namespace engine
