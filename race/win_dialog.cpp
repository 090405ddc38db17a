#include "race/win_dialog.h"

#include <string>

#include "framework/cutils.h"
#include "framework/links.h"
#include "framework/sound.h"

namespace klondike {
namespace {

void ClickSound() {
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace

void WinDialog::SetInfo(int winValue, int loseValue) {
  CExtension::SetText(win.Get(), std::to_string(winValue));
  CExtension::SetText(lose.Get(), std::to_string(loseValue));
}

void WinDialog::OnClick(int index) {
  links::OpenLinkButton(world(), index);
  ClickSound();
}

void WinDialog::DoneClick() {
  ClickSound();
  Close();
}

}  // namespace klondike
