/*
 * Runs the action behind a dialog's button, plays the click and closes the dialog; Enter takes the
 * same path as OK or yes.
 */
#include "framework/ok_dialog.h"

#include "framework/sound.h"

namespace klondike {
namespace {
void Click() {
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}
}  // namespace

void OkDialog::OnOkClick() {
  Click();
  if (onOkClick) onOkClick();
  Click();  // heard doubled, as the two plays overlap
  Close();
}

void OkDialog::OnUpdate() {
  Dialog::OnUpdate();
  if (TakesEnterKey()) OnOkClick();
}

void YesNoDialog::OnUpdate() {
  Dialog::OnUpdate();
  if (TakesEnterKey()) OnYesClick();
}

void YesNoDialog::OnYesClick() {
  // Runs before Close, so this dialog still counts as showing if the action asks for another one.
  if (onYesClick) onYesClick();
  Click();
  Close();
}

void YesNoDialog::OnNoClick() {
  if (onNoClick) onNoClick();
  Click();
  Close();
}

}  // namespace klondike
