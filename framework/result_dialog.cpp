/*
 * Carries out the buttons of a result dialog: a link opens its page and leaves the dialog up,
 * while done closes it.
 */
#include "framework/result_dialog.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/links.h"
#include "framework/sound.h"

namespace klondike {
namespace {

void ClickSound() {
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace

void ResultDialog::OnClick(int index) {
  engine::Prefs& prefs = world().prefs();
  switch (index) {
    case FACEBOOK:
      world().OpenUrl(links::SocialPage());
      // The page identifier is part of the key, so a build with another page starts as not liked.
      prefs.SetInt("like_page_" + links::SocialPageId(), 1);
      break;
    case GOOGLE:
      world().OpenUrl(links::SecondSocialPage());
      break;
    case RATE:
      world().OpenUrl(links::StorePage());
      prefs.SetInt("rate_game", 1);
      break;
    default:
      break;
  }
  ClickSound();
}

void ResultDialog::DoneClick() {
  ClickSound();
  Close();
}

}  // namespace klondike
