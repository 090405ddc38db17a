// Turning the pointer's raw events into presses, drags and taps on hit targets.
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Does nothing for a null target. Each behaviour is checked just before its call, so one that an
// earlier hook disabled is passed over.
template <typename Hook>
void Tell(Node* target, Hook hook) {
  if (!target) return;
  const auto behaviours = target->behaviours();  // a hook may add or remove behaviours
  for (auto& b : behaviours)
    if (b->IsActiveAndEnabled()) hook(*b);
}

}  // namespace

// The modifiers must match exactly: a press with an extra one held does not count.
bool Input::GetKeyDown(Key key, KeyMod mods) const {
  for (const KeyPress& k : keysThisFrame_)
    if (k.key == key && k.mods == mods) return true;
  return false;
}

// Removes the key's presses whatever their modifiers, so later GetKeyDown calls in this frame no
// longer find it.
void Input::ConsumeKey(Key key) {
  std::erase_if(keysThisFrame_, [key](const KeyPress& k) { return k.key == key; });
}

void World::DispatchInput() {
  input_.keysThisFrame_.clear();
  input_.pointerUsed_ = false;
  // The queue is emptied before any hook runs, so an event pushed by a hook waits for the next
  // dispatch and cannot disturb this loop.
  auto events = std::move(input_.queue_);
  input_.queue_.clear();
  for (const auto& e : events) {
    switch (e.kind) {
      case Input::Kind::Press:
        input_.pointerUsed_ = true;
        PointerPress(e.screen);
        break;
      case Input::Kind::Move:
        input_.pointerUsed_ = true;
        PointerMove(e.screen);
        break;
      case Input::Kind::Release:
        input_.pointerUsed_ = true;
        PointerRelease(e.screen);
        break;
      case Input::Kind::Key:
        input_.keysThisFrame_.push_back({e.key, e.mods});
        break;
    }
  }
}

void World::PointerPress(Vec2 screen) {
  if (input_.pressed_) PointerRelease(screen);  // a lost release: end the old gesture
  input_.pointer_ = input_.pressAt_ = screen;
  input_.pressed_ = true;
  input_.dragging_ = false;
  Node* target = HitTest(screen);
  // The target is kept as a handle, not a pointer, because the node may be gone by the next
  // pointer event.
  input_.target_ = target ? target->handle() : Handle<Node>();
  const PointerEvent ev{screen, ScreenToTable(screen)};
  Tell(target, [&](Behaviour& b) { b.OnPointerDown(ev); });
}

// A drag stays with the node that was pressed, even when the pointer leaves its area.
void World::PointerMove(Vec2 screen) {
  input_.pointer_ = screen;
  if (!input_.pressed_) return;
  Node* target = input_.target_.Get();
  if (!target || target->IsDestroyed()) return;
  const PointerEvent ev{screen, ScreenToTable(screen)};
  if (!input_.dragging_) {
    // Turns the threshold from canvas units into pixels: 10 units on a canvas 1440 wide shown on a
    // 720 pixel screen make 5 pixels.
    const float thresholdPx = input_.dragThreshold * screenW_ / canvasSize_.x;
    if ((screen - input_.pressAt_).Length() < thresholdPx) return;
    input_.dragging_ = true;
    // The move that crosses the threshold sends OnDragStart and then OnDrag, both with the same
    // event.
    Tell(target, [&](Behaviour& b) { b.OnDragStart(ev); });
  }
  Tell(target, [&](Behaviour& b) { b.OnDrag(ev); });
}

void World::PointerRelease(Vec2 screen) {
  input_.pointer_ = screen;
  if (!input_.pressed_) return;
  // The gesture's state is cleared before the hooks run, so a hook already sees it as ended. The
  // target has to be read before its handle is reset.
  input_.pressed_ = false;
  Node* target = input_.target_.Get();
  input_.target_.Reset();
  if (!target || target->IsDestroyed()) {
    input_.dragging_ = false;
    return;
  }
  const PointerEvent ev{screen, ScreenToTable(screen)};
  if (input_.dragging_) {
    input_.dragging_ = false;
    Tell(target, [&](Behaviour& b) { b.OnDragEnd(ev); });
    return;
  }
  // A tap needs a fresh hit test to find the pressed node again, so a node that has moved away or
  // been covered gets none. A gesture that became a drag has returned above.
  if (HitTest(screen) == target) Tell(target, [&](Behaviour& b) { b.OnTap(ev); });
}

}  // namespace engine
