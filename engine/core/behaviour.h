#pragma once

#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scheduler.h"
#include "engine/core/sequence.h"

namespace engine {

class Node;
class World;

// Where the pointer is, in screen pixels and in table units.
struct PointerEvent {
  Vec2 screen;
  Vec2 table;
};

// Game code attached to a node. The world calls the hooks:
//   OnCreated   when the node is instantiated (or at once when added to a live node)
//   OnEnabled / OnDisabled  as it becomes active and enabled, or stops being so
//   OnStart     once, before its first frame; lower startOrder first, then creation order
//   OnUpdate    every frame while active and enabled
//   OnAppPause  true when the app is paused or about to quit, false on resume
//   OnDestroyed when its node is destroyed (its sequences have already stopped)
// and, for a node with a hit area, the pointer hooks.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Node& node() const { return *node_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled: receives frames, input and sequences.
  bool IsActiveAndEnabled() const;

  int startOrder = 0;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnDestroyed() {}

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDragStart(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnDragEnd(const PointerEvent&) {}
  virtual void OnTap(const PointerEvent&) {}

  // Runs `sequence` at once up to its first wait; it then belongs to this behaviour.
  // Refused (and logged) while the behaviour is not active and enabled.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  int RunningSequences() const;
  // Calls `fn` once after `delay` seconds of game time, unless this behaviour stops first.
  SequenceId Invoke(float delay, std::function<void()> fn);

  template <typename T>
  Handle<T> HandleAs() {
    return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

 private:
  friend class Node;
  friend class World;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool created_ = false;
  bool wasActive_ = false;  // last state reported through OnEnabled/OnDisabled
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
