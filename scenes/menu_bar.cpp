#include "scenes/menu_bar.h"

#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {

void MenuBar::OnClick(int index) {
  if (index == UNDO)
    if (MainController* controller = MainController::instance.Get()) controller->Undo();
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace klondike
