#include "framework/dialog_overlay.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/dialog_controller.h"

namespace klondike {

void DialogOverlay::OnCreated() {
  overlay = node().handle();
  SetOn(false);
}

void DialogOverlay::OnStart() {
  DialogController* manager = DialogController::instance.Get();
  if (!manager) return;
  openedToken_ = manager->onDialogsOpened.Subscribe([this] { SetOn(true); });
  closedToken_ = manager->onDialogsClosed.Subscribe([this] { SetOn(false); });
}

void DialogOverlay::OnDestroyed() {
  if (DialogController* manager = DialogController::instance.Get()) {
    manager->onDialogsOpened.Unsubscribe(openedToken_);
    manager->onDialogsClosed.Unsubscribe(closedToken_);
  }
}

void DialogOverlay::OnEnabled() {
  sceneToken_ = world().onSceneLoaded.Subscribe([this](int) { SetOn(false); });
}

void DialogOverlay::OnDisabled() {
  world().onSceneLoaded.Unsubscribe(sceneToken_);
}

bool DialogOverlay::IsOn() const {
  const engine::Node* n = overlay.Get();
  const auto* o = n ? n->As<engine::Overlay>() : nullptr;
  return o && o->visible;
}

void DialogOverlay::SetOn(bool on) {
  engine::Node* n = overlay.Get();
  if (!n) return;
  if (auto* o = n->As<engine::Overlay>()) o->visible = on;
  // While on, the dimmed table below takes no touches.
  if (on)
    n->hit = engine::HitArea{{}, {}, false, true};
  else
    n->hit.reset();
}

}  // namespace klondike
