/*
 * Publishes the latest created object through a static handle, and opens the quit question when a
 * dialog controller exists.
 */
#include "screens/quit_game.h"

#include "framework/dialog_controller.h"

namespace klondike {

engine::Handle<QuitGame> QuitGame::instance;

void QuitGame::OnCreated() {
  instance = HandleAs<QuitGame>();
}

void QuitGame::ShowConfirmDialog() {
  if (DialogController* dialogs = DialogController::instance.Get())
    dialogs->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
}

}  // namespace klondike
