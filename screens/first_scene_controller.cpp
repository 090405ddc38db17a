#include "screens/first_scene_controller.h"

#include "engine/core/world.h"
#include "screens/quit_game.h"

namespace klondike {

engine::Handle<FirstSceneController> FirstSceneController::instance;

void FirstSceneController::OnCreated() {
  instance = HandleAs<FirstSceneController>();
  world().SetTargetFrameRate(kFrameRate);
}

void FirstSceneController::OnUpdate() {
  if (!world().input().BackPressed()) return;
  if (QuitGame* quit = QuitGame::instance.Get()) quit->ShowConfirmDialog();
}

}  // namespace klondike
