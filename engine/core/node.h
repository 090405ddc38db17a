#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layout.h"
#include "engine/core/math.h"
#include "engine/core/visual.h"

namespace engine {

class Behaviour;
class World;

// An object of the scene. Its position is in its parent's units (table units at the top
// level; canvas units below a canvas), its children are drawn in order, later on top.
// Nodes are created only by the World (CreateNode, Instantiate) and freed only at the end
// of a frame, after Destroy; keep a Handle<Node> to refer to one across frames.
class Node : public std::enable_shared_from_this<Node> {
 public:
  Node(World& world, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  // Roots are drawn (and hit) in order of sortingOrder, then of creation.
  int sortingOrder = 0;
  // Set by animation clips: scales what is drawn (about the node's position) without
  // changing its layout, so pictures are not re-made for every frame of a pop-in or flip.
  Vec2 animScale{1, 1};
  Vec2 animOffset{0, 0};
  Visual visual;
  std::optional<RectLayout> rect;
  std::optional<HitArea> hit;

  World& world() const { return *world_; }
  Handle<Node> handle() { return Handle<Node>(weak_from_this()); }

  // Transform.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec2 Scale() const { return scale_; }
  void SetScale(Vec2 s) { scale_ = s; }
  void SetScale(float s) { scale_ = {s, s}; }
  Vec2 WorldScale() const;
  Vec2 WorldToLocal(Vec2 world) const;  // a point in table units into this node's units

  // The node's layout rectangle in its own units, around its position (pivot at 0,0).
  // Nodes without a layout report an empty rectangle at their position.
  Rect LocalRect() const;
  // The same rectangle in table units.
  Rect WorldRect() const;

  // Activity. A node is active in the hierarchy when it and all its parents are active.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Hierarchy.
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  Node* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  // The first descendant with this name; "a/b" walks the path.
  Node* Find(const std::string& path) const;
  int SiblingIndex() const;
  // Moves the node under `parent` (nullptr: to the top level of its scene), keeping its
  // place on the table unless keepWorld is false. It becomes the last child.
  void SetParent(Node* parent, bool keepWorld = true);
  void SetAsLastSibling();

  // Behaviours.
  template <typename T, typename... Args>
  T& Add(Args&&... args);
  template <typename T>
  T* Get() const;
  template <typename T>
  T* GetInChildren() const;  // this node first, then its descendants in order
  template <typename T>
  Handle<T> GetHandle() const;
  const std::vector<std::shared_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // True from Destroy() on (for this node or any ancestor) until the node is freed.
  bool IsDestroyed() const;
  bool IsPersistent() const { return persistent_; }

  // Typed access to the visual.
  template <typename T>
  T* As() {
    return std::get_if<T>(&visual);
  }
  template <typename T>
  const T* As() const {
    return std::get_if<T>(&visual);
  }

 private:
  friend class World;
  void AttachBehaviour(std::shared_ptr<Behaviour> b);
  Rect ParentRect() const;
  Vec2 RectPivotPosition() const;
  void NotifyActiveChanged(bool becameActive);

  World* world_;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Behaviour>> behaviours_;
  Vec3 position_;
  Vec2 scale_{1, 1};
  bool active_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  bool live_ = false;  // its behaviours have had their created hook
  bool isCanvas_ = false;
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine

#include "engine/core/behaviour.h"

namespace engine {

template <typename T, typename... Args>
T& Node::Add(Args&&... args) {
  auto b = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *b;
  AttachBehaviour(std::move(b));
  return ref;
}

template <typename T>
T* Node::Get() const {
  for (auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}

template <typename T>
T* Node::GetInChildren() const {
  if (auto* t = Get<T>()) return t;
  for (auto& c : children_)
    if (auto* t = c->GetInChildren<T>()) return t;
  return nullptr;
}

template <typename T>
Handle<T> Node::GetHandle() const {
  for (auto& b : behaviours_)
    if (auto t = std::dynamic_pointer_cast<T>(b)) return Handle<T>(t);
  return {};
}

}  // namespace engine
