/*
 * Moves nodes along straight lines, holding each move as an entry in one vector. Starting a move
 * first marks the node's earlier one dead, then appends the new one. Advance steps the live
 * entries, runs arrival callbacks and at its end erases the dead ones.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"

namespace engine {

float Tweens::EaseOutSine(float t) {
  return std::sin(std::clamp(t, 0.f, 1.f) * std::numbers::pi_v<float> / 2);
}

void Tweens::MoveTo(Node& node, Vec3 target, float speed, std::function<void()> onArrive) {
  const float distance = Distance(node.WorldPosition(), target);
  // Zero or negative speed gives duration 0: the node lands on the next Advance that has a
  // positive delta.
  MoveToIn(node, target, speed > 0 ? distance / speed : 0, std::move(onArrive));
}

void Tweens::MoveToIn(Node& node, Vec3 target, float duration, std::function<void()> onArrive) {
  Stop(node);
  entries_.push_back({node.weak_from_this(), &node, node.WorldPosition(), target,
                      std::max(0.f, duration), 0, std::move(onArrive), true});
}

void Tweens::Stop(const Node& node) {
  // Only marks, since an arrival callback may call this while Advance walks the vector. The expiry
  // test matters because a new node can reuse a freed one's address.
  for (auto& e : entries_)
    if (e.key == &node && !e.node.expired()) e.alive = false;
}

bool Tweens::IsMoving(const Node& node) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.alive && e.key == &node && !e.node.expired();
  });
}

std::size_t Tweens::Active() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.alive && !e.node.expired(); });
}

void Tweens::Advance(float deltaTime) {
  if (deltaTime <= 0) return;  // game time is frozen
  // Arrival callbacks may start or stop moves: walk by index over the moves that existed
  // when the phase began, and sweep afterwards.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].alive) continue;
    auto node = entries_[i].node.lock();
    if (!node) {
      entries_[i].alive = false;
      continue;
    }
    Entry& e = entries_[i];
    e.elapsed += deltaTime;
    const float t = e.duration > 0 ? e.elapsed / e.duration : 1.f;
    // Past the end the exact target is set, not an eased value. Halfway in time, sin(pi/4) puts
    // the node about 71% of the way.
    node->SetWorldPosition(t >= 1 ? e.to : Lerp(e.from, e.to, EaseOutSine(t)));
    if (t < 1) continue;
    e.alive = false;
    auto arrive = std::move(e.onArrive);  // `e` may move when the callback starts a tween
    if (arrive) arrive();
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

}  // namespace engine
