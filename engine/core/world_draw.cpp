// Walking the tree in drawing order: for the drawing backend and for pointer hits.
#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {

// Roots in drawing order: by sorting order, then as created.
std::vector<const Node*> OrderedRoots(const std::vector<std::shared_ptr<Node>>& roots) {
  // The pointers are borrowed from the shared_ptrs in `roots`, so the list is good only while
  // those roots are kept.
  std::vector<const Node*> ordered;
  ordered.reserve(roots.size());
  for (auto& r : roots) ordered.push_back(r.get());
  // The sort must be stable: roots with an equal sortingOrder keep their place in the list, where
  // a plain sort could swap them.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Node* a, const Node* b) { return a->sortingOrder < b->sortingOrder; });
  return ordered;
}

// The test for the field is made at compile time for each kind of visual; a kind without `alpha`
// counts as opaque.
float VisualAlpha(const Visual& v) {
  return std::visit(
      [](const auto& x) -> float {
        if constexpr (requires { x.alpha; }) return x.alpha;
        return 1.f;
      },
      v);
}

bool VisualShown(const Visual& v) {
  return std::visit(
      [](const auto& x) -> bool {
        if constexpr (requires { x.visible; }) return x.visible;
        return false;
      },
      v);
}

// Walks depth first and adds a parent before its children, so children come later in `out` and are
// drawn over it.
struct DrawWalker {
  const World& world;
  std::vector<DrawItem>& out;
  float k;  // pixels per table unit

  // `pos` and `scale` carry the animated transform, `layout` the scale without animation.
  void Visit(const Node& n, Vec2 parentPos, Vec2 parentScale, Vec2 parentLayout, bool root) {
    // Returning here drops the whole subtree, while a visual that is not shown drops only its own
    // item and the children are still visited.
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    const Vec3 local = n.LocalPosition();
    const Vec2 offset = Vec2{local.x, local.y} + n.animOffset;
    // With a parent at x 10 and scale 2, a child offset of 3 lands at 10 + 2 * 3 = 16.
    const Vec2 pos = root ? offset : parentPos + parentScale * offset;
    const Vec2 scale = parentScale * n.Scale() * n.animScale;
    const Vec2 layout = parentLayout * n.Scale();
    if (VisualShown(n.visual)) {
      out.push_back(
          {&n, &n.visual, world.TableToScreen(pos), scale * k, layout * k, VisualAlpha(n.visual)});
    }
    for (auto& c : n.children()) Visit(*c, pos, scale, layout, false);
  }
};

}  // namespace

// Each item points into its node, so the list must not be used after the nodes are gone or
// changed.
void World::DrawList(std::vector<DrawItem>& out) const {
  out.clear();
  DrawWalker walker{*this, out, PixelsPerTableUnit()};
  for (const Node* r : OrderedRoots(roots_)) walker.Visit(*r, {}, {1, 1}, {1, 1}, true);
}

namespace {

// Searches in the reverse of drawing order, last child first and the node itself after its
// children, so the first hit is the topmost one. The visual is not consulted, and a child can be
// hit outside its parent's area.
const Node* HitIn(const Node& n, Vec2 table) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return nullptr;
  const auto& kids = n.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (const Node* hit = HitIn(**it, table)) return hit;
  if (!n.hit) return nullptr;
  const HitArea& h = *n.hit;
  if (h.fullScreen) return &n;
  Rect area;
  if (h.fitRect) {
    area = n.WorldRect();
  } else {
    const Vec3 p = n.WorldPosition();
    const Vec2 s = n.WorldScale();
    // The pivot is a fraction of the size: position 300, size 100, pivot 0.5 and scale 2 give a
    // left edge of 300 - 0.5 * 100 * 2 = 200 and a width of 200.
    area = {p.x - h.pivot.x * h.size.x * s.x, p.y - h.pivot.y * h.size.y * s.y, h.size.x * s.x,
            h.size.y * s.y};
  }
  return area.Contains(table) ? &n : nullptr;
}

}  // namespace

Node* World::HitTest(Vec2 screen) const {
  const Vec2 table = ScreenToTable(screen);
  const auto ordered = OrderedRoots(roots_);
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
    if (const Node* hit = HitIn(**it, table)) return const_cast<Node*>(hit);
  return nullptr;
}

}  // namespace engine
