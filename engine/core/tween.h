#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Node;

// Straight-line moves of nodes on game time, easing out along a sine: fast at the start,
// slowing to a stop. One move per node: a new one replaces the old, which never arrives.
class Tweens {
 public:
  // Moves the node's table position to `target`; the move lasts distance / speed seconds.
  void MoveTo(Node& node, Vec3 target, float speed, std::function<void()> onArrive = {});
  void MoveToIn(Node& node, Vec3 target, float duration, std::function<void()> onArrive = {});
  void Stop(const Node& node);
  bool IsMoving(const Node& node) const;
  std::size_t Active() const;

  void Advance(float deltaTime);

  // The ease: the fraction of the way covered at fraction t of the time.
  static float EaseOutSine(float t);

 private:
  struct Entry {
    std::weak_ptr<Node> node;
    const Node* key = nullptr;  // compared only, never followed
    Vec3 from, to;
    float duration = 0, elapsed = 0;
    std::function<void()> onArrive;
    bool alive = true;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
