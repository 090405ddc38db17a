#include "scenes/menu_bar.h"

#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {

void MenuBar::OnClick(int index) {
  if (MainController* controller = MainController::instance.Get()) {
    if (index == HINT) controller->Hint();
    if (index == UNDO) controller->Undo();
    if (index == AUTO) controller->StartHowToWin();
  }
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace klondike
