/*
 * Passes clicks on the replay bar to the main controller and shows either play or pause. Without a
 * controller a click only makes its sound. OnClick switches no button itself; UpdateButtons does,
 * from the playing flag.
 */
#include "table/solve_menu.h"

#include "engine/core/node.h"
#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {

void SolveMenu::OnClick(int index) {
  if (MainController* controller = MainController::instance.Get()) {
    if (index == STOP) controller->StopAutoPlay();
    if (index == PLAY) controller->BeginAutoPlay();
    if (index == PAUSE) controller->PauseAutoPlay();
  }
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

void SolveMenu::UpdateButtons(bool playing) {
  if (engine::Node* play = playBtn.Get()) play->SetActive(!playing);
  if (engine::Node* pause = pauseBtn.Get()) pause->SetActive(playing);
}

}  // namespace klondike
