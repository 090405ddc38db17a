/*
 * Turns the chosen button into a deal request to the table's controller. The click and the closing
 * follow even when there is no controller or the index matches no choice.
 */
#include "screens/new_deal_dialog.h"

#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {

void NewDealDialog::OnClick(int index) {
  if (MainController* controller = MainController::instance.Get()) {
    if (index == RANDOM) controller->ResetNewDeal(false, false);
    if (index == WINNABLE) controller->ResetNewDeal(true, false);
    if (index == REPLAY) controller->ResetNewDeal(true, true);
    if (index == HARD) controller->ResetHardDeal();
  }
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
  Close();
}

}  // namespace klondike
