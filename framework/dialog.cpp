#include "framework/dialog.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/dialog_controller.h"

namespace klondike {

void Dialog::OnCreated() {
  if (!anim) anim = node().GetHandle<engine::Animator>();
}

void Dialog::Show() {
  node().SetActive(true);
  if (!IsAvailableToShow()) return;
  isShowing = true;
  if (auto* a = anim.Get()) a->SetTrigger("show");
  onDialogOpened.Raise(this);
}

void Dialog::Close() {
  if (!isShowing) return;
  isShowing = false;
  world().Destroy(node());
  onDialogClosed.Raise(this);
}

void Dialog::Hide() {
  node().SetActive(false);
  isShowing = false;
}

bool Dialog::IsAvailableToShow() {
  const engine::Animator* a = anim.Get();
  info = a ? a->CurrentState() : engine::Animator::kIdle;
  return info == engine::Animator::kIdle;
}

void Dialog::OnUpdate() {
  if (!world().input().BackPressed()) return;
  // With two dialogs showing, only the one on top answers.
  if (DialogController* manager = DialogController::instance.Get();
      manager && !manager->TakesBackKey(*this))
    return;
  Close();
}

bool Dialog::TakesEnterKey() {
  engine::Input& input = world().input();
  if (!isShowing || !input.GetKeyDown(engine::Key::Enter)) return false;
  const DialogController* manager = DialogController::instance.Get();
  if (manager && manager->current.Get() != this) return false;
  input.ConsumeKey(engine::Key::Enter);
  return true;
}

void Dialog::OnDestroyed() {
  // Destroyed without being closed (its node or the manager's went): it counts as closed,
  // so the manager does not keep it as the dialog on top under a dimmed screen.
  if (!isShowing) return;
  isShowing = false;
  onDialogClosed.Raise(this);
}

}  // namespace klondike
