#include "framework/dialog_overlay.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/dialog_controller.h"

namespace klondike {

void DialogOverlay::OnCreated() {
  overlay = node().handle();
  SetOn(false);
  if (node().IsDestroyed()) return;  // a second services copy, going at once
  manager_ = DialogController::instance;
  DialogController* manager = manager_.Get();
  if (!manager) {
    engine::Log::Error("dialogs: the overlay was made before the dialog manager");
    return;
  }
  const auto self = HandleAs<DialogOverlay>();
  openedToken_ = manager->onDialogsOpened.Subscribe([self] {
    if (DialogOverlay* o = self.Get()) o->SetOn(true);
  });
  closedToken_ = manager->onDialogsClosed.Subscribe([self] {
    if (DialogOverlay* o = self.Get()) o->SetOn(false);
  });
  SetOn(manager->IsDialogShowing());
}

void DialogOverlay::OnDestroyed() {
  if (DialogController* manager = manager_.Get()) {
    manager->onDialogsOpened.Unsubscribe(openedToken_);
    manager->onDialogsClosed.Unsubscribe(closedToken_);
  }
}

void DialogOverlay::OnEnabled() {
  // The old scene's dialogs closed as it was left; one the new scene has already asked for
  // stays dimmed.
  sceneToken_ = world().onSceneLoaded.Subscribe([self = HandleAs<DialogOverlay>()](int) {
    DialogOverlay* o = self.Get();
    if (!o) return;
    const DialogController* manager = o->manager_.Get();
    o->SetOn(manager && manager->IsDialogShowing());
  });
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
