#include "screens/home_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/links.h"
#include "framework/music.h"
#include "framework/sound.h"
#include "table/game_state.h"

namespace klondike {

void HomeController::OnStart() {
  BaseController::OnStart();
  if (Music* music = Music::instance.Get()) music->Play(Music::Type::MainMusic);
}

void HomeController::OnClick(int index) {
  switch (index) {
    case PLAY:
      // The scene changes at the end of this step, so the game scene sees the flags as
      // they are left here: a normal game.
      CUtils::LoadLevel(world(), 1);
      GameState::isMultiplayer = false;
      GameState::isUsingBot = false;
      break;
    case SETTINGS:
      if (DialogController* dialogs = DialogController::instance.Get())
        dialogs->ShowDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
      break;
    case THEME:
      if (DialogController* dialogs = DialogController::instance.Get())
        dialogs->ShowDialog(DialogType::Theme, DialogShow::REPLACE_CURRENT);
      break;
    case RATE:
      // Recorded only when the page really opened.
      if (world().OpenUrl(links::StorePage()))
        world().prefs().SetInt(RATE_KEY, 1);
      else
        engine::Log::Warn("home: the store page could not be opened");
      break;
    case LEADERBOARD:
      // No leaderboard service on a desktop: the player's own statistics instead.
      if (DialogController* dialogs = DialogController::instance.Get())
        dialogs->ShowDialog(DialogType::Statistics, DialogShow::REPLACE_CURRENT);
      break;
    case MULTIPLAYER:
      HandleMultiplayer();
      break;
    default:
      break;
  }
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

void HomeController::HandleMultiplayer() {
  if (CompetitorSearch* competitor = search.Get()) competitor->HandleMultiplayer();
}

}  // namespace klondike
