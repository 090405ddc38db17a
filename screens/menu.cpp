#include "screens/menu.h"

#include "framework/dialog_controller.h"
#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

void Show(DialogType type) {
  if (DialogController* dialogs = DialogController::instance.Get())
    dialogs->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

}  // namespace

void Menu::OnClick(int index) {
  MainController* controller = MainController::instance.Get();
  switch (index) {
    case HINT:
      if (controller) controller->Hint();
      break;
    case NEW:
      Show(DialogType::NewDeal);
      break;
    case UNDO:
      if (controller) controller->Undo();
      break;
    case PAUSE:
      Show(DialogType::Pause);
      break;
    case AUTO:
      if (controller) controller->StartHowToWin();
      break;
    default:
      // The guide has nothing to show here.
      break;
  }
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace klondike
