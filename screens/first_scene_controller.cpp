#include "screens/first_scene_controller.h"

#include "engine/core/world.h"
#include "framework/dialog_controller.h"
#include "screens/quit_game.h"

namespace klondike {

engine::Handle<FirstSceneController> FirstSceneController::instance;

void FirstSceneController::OnCreated() {
  instance = HandleAs<FirstSceneController>();
  world().SetTargetFrameRate(kFrameRate);
}

void FirstSceneController::OnUpdate() {
  const engine::Input& input = world().input();
  // Ctrl+Q asks as the back key does, but only when no dialog has the keys.
  const DialogController* dialogs = DialogController::instance.Get();
  const bool quitKey = input.GetKeyDown(engine::Key::Q, engine::KeyMod::Ctrl) &&
                       !(dialogs && dialogs->IsDialogShowing());
  if (!input.BackPressed() && !quitKey) return;
  if (QuitGame* quit = QuitGame::instance.Get()) quit->ShowConfirmDialog();
}

}  // namespace klondike
