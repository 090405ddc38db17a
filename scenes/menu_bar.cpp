/*
 * Passes HINT, UNDO and AUTO on to the game's controller when there is one; whatever the index,
 * the click sound plays last if the sound service exists.
 */
#include "scenes/menu_bar.h"

#include "engine/core/node.h"
#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {

void MenuBar::OnClick(int index) {
  if (MainController* controller = MainController::instance.Get()) {
    if (index == HINT) controller->Hint();
    if (index == UNDO) controller->Undo();
    if (index == AUTO) controller->StartHowToWin();
  }
  if (index == HELP)
    if (engine::Node* guide = guideContent.Get()) guide->SetActive(true);
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace klondike
