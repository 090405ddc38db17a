/*
 * Works out where nodes sit and maintains the tree they form. Positions and scales are derived on
 * demand by walking up the parents, with nothing cached, so a change to a parent shows in its
 * descendants at the next query. A node with a layout gets x and y from its anchors, one without
 * from its stored position. Changes of activity or parent are reported to the World, which also
 * holds the list of top-level nodes.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

Node::Node(World& world, std::string name)
    : name(std::move(name)), world_(&world), creationIndex_(world.NextCreationIndex()) {}

Node::~Node() = default;

// Without a parent that has a layout this is a zero-sized rectangle at the origin, so the anchors
// have no effect and sizeDelta is the whole size.
Rect Node::ParentRect() const {
  if (parent_ && parent_->rect) return parent_->LocalRect();
  return {};
}

Vec2 Node::RectPivotPosition() const {
  const RectLayout& r = *rect;
  const Rect p = ParentRect();
  const Vec2 refMin{p.x + r.anchorMin.x * p.w, p.y + r.anchorMin.y * p.h};
  const Vec2 refMax{p.x + r.anchorMax.x * p.w, p.y + r.anchorMax.y * p.h};
  // The pivot also picks the point between the anchors: in a parent from -360 to 360 with anchors
  // 0 and 1, a pivot of 0.25 gives -180 before the anchored offset.
  return refMin + (refMax - refMin) * r.pivot + r.anchoredPosition;
}

Rect Node::LocalRect() const {
  if (!rect) return {};
  const RectLayout& r = *rect;
  const Rect p = ParentRect();
  const Vec2 span{(r.anchorMax.x - r.anchorMin.x) * p.w, (r.anchorMax.y - r.anchorMin.y) * p.h};
  const Vec2 size = span + r.sizeDelta;
  return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

Rect Node::WorldRect() const {
  const Rect local = LocalRect();
  const Vec3 origin = WorldPosition();
  const Vec2 s = WorldScale();
  return {origin.x + local.x * s.x, origin.y + local.y * s.y, local.w * s.x, local.h * s.y};
}

Vec3 Node::LocalPosition() const {
  if (!rect) return position_;
  const Vec2 p = RectPivotPosition();
  return {p.x, p.y, position_.z};
}

void Node::SetLocalPosition(Vec3 p) {
  if (rect) {
    const Vec3 now = LocalPosition();
    // The position follows from the layout, so it is changed by shifting the anchored offset: a
    // node at x = 30 sent to 50 gains 20, its anchors untouched.
    rect->anchoredPosition = rect->anchoredPosition + (p.xy() - now.xy());
    position_.z = p.z;
    return;
  }
  position_ = p;
}

Vec2 Node::WorldScale() const {
  return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

Vec3 Node::WorldPosition() const {
  const Vec3 local = LocalPosition();
  if (!parent_) return local;
  const Vec3 base = parent_->WorldPosition();
  const Vec2 s = parent_->WorldScale();
  // Scale has only x and y, so depths add up unscaled.
  return {base.x + local.x * s.x, base.y + local.y * s.y, base.z + local.z};
}

void Node::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  const Vec3 base = parent_->WorldPosition();
  const Vec2 s = parent_->WorldScale();
  SetLocalPosition(
      {s.x != 0 ? (p.x - base.x) / s.x : 0, s.y != 0 ? (p.y - base.y) / s.y : 0, p.z - base.z});
}

Vec2 Node::WorldToLocal(Vec2 w) const {
  const Vec3 origin = WorldPosition();
  const Vec2 s = WorldScale();
  return {s.x != 0 ? (w.x - origin.x) / s.x : 0, s.y != 0 ? (w.y - origin.y) / s.y : 0};
}

bool Node::IsDestroyed() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->destroyed_) return true;
  return false;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  world_->Awaken(*this);  // reports the change to every behaviour below
}

// A child that matches the first part but lacks the rest does not end the search: later siblings
// of the same name are tried too. A path with a slash must start at a direct child; a plain name
// is looked for among the direct children first, then in each child's subtree.
Node* Node::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name == head) {
      if (slash == std::string::npos) return c.get();
      if (Node* found = c->Find(path.substr(slash + 1))) return found;
    }
  }
  if (slash != std::string::npos) return nullptr;
  for (auto& c : children_)
    if (Node* found = c->Find(path)) return found;
  return nullptr;
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  for (const Node* n = parent; n; n = n->parent_)
    if (n == this) return;  // a node cannot go under itself
  // Both are derived through parent_, so they must be read before it changes.
  const Vec3 worldPos = WorldPosition();
  const Vec2 worldScale = WorldScale();
  auto& from = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& c) { return c.get() == this; });
  if (it == from.end()) return;
  // The list's pointer owns the node, so it is moved out before the erase to keep the node alive.
  std::shared_ptr<Node> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : world_->roots_).push_back(std::move(self));
  if (keepWorld) {
    const Vec2 ps = parent ? parent->WorldScale() : Vec2{1, 1};
    // A world scale of 2 under a parent of scale 4 becomes 0.5; where the parent's scale is 0 the
    // old local scale stays.
    scale_ = {ps.x != 0 ? worldScale.x / ps.x : scale_.x,
              ps.y != 0 ? worldScale.y / ps.y : scale_.y};
    SetWorldPosition(worldPos);
  }
  world_->Awaken(*this);  // activity may change with the new parent
}

void Node::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
  if (it == list.end() || it + 1 == list.end()) return;
  // The later siblings move up one place in unchanged order: A B C D with B moved becomes A C D B.
  std::rotate(it, it + 1, list.end());
}

void Node::AttachBehaviour(std::shared_ptr<Behaviour> b) {
  b->node_ = this;
  b->creationIndex_ = world_->NextCreationIndex();
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  world_->unstarted_.push_back(ref.weak_from_this());
  if (live_) world_->Awaken(*this);
}

}  // namespace engine
