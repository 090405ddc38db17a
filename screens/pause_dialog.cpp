#include "screens/pause_dialog.h"

#include "engine/core/world.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/sound.h"
#include "screens/sound_switches.h"
#include "table/game_state.h"
#include "table/main_controller.h"

namespace klondike {

void PauseDialog::OnStart() {
  sound_switches::Show(music.Get(), sound.Get());
  onYesClick = [this] { ContinueClick(); };
  onNoClick = [this] { MenuClick(); };
  // A race runs on against the competitor whatever the player does.
  if (!GameState::isMultiplayer) world().SetTimeScale(0);
}

void PauseDialog::OnEnabled() {
  // The dialog lives with the app's services, but it pauses one game: when that game's
  // scene is left any other way, it goes too.
  sceneToken_ = world().onSceneLoaded.Subscribe([this](int) { Close(); });
}

void PauseDialog::OnDisabled() {
  world().onSceneLoaded.Unsubscribe(sceneToken_);
}

void PauseDialog::OnDestroyed() {
  // However the dialog goes (its buttons, the back key, another dialog in its place), game
  // time must not stay stopped for whatever comes next. A fresh pause dialog that took its
  // place holds the pause on.
  if (!AnotherPauseDialogOpen()) world().SetTimeScale(1);
}

bool PauseDialog::AnotherPauseDialogOpen() const {
  const DialogController* dialogs = DialogController::instance.Get();
  if (!dialogs) return false;
  for (const auto& d : dialogs->dialogs) {
    const Dialog* dialog = d.Get();
    if (dialog && dialog != this && !dialog->node().IsDestroyed() &&
        dynamic_cast<const PauseDialog*>(dialog))
      return true;
  }
  return false;
}

void PauseDialog::ContinueClick() {
  SaveSetting();
  world().SetTimeScale(1);
}

void PauseDialog::MenuClick() {
  MainController* game = MainController::instance.Get();
  if (!game) return;
  auto leave = [g = game->HandleAs<MainController>(), musicOn = MusicSwitch(),
                soundOn = SoundSwitch()] {
    if (MainController* leaving = g.Get()) LeaveForHome(*leaving, musicOn, soundOn);
  };
  if (game->CheckGotoMenu(leave)) leave();
}

void PauseDialog::GotoMenu() {
  if (MainController* game = MainController::instance.Get())
    LeaveForHome(*game, MusicSwitch(), SoundSwitch());
}

void PauseDialog::LeaveForHome(MainController& game, bool musicOn, bool soundOn) {
  game.SaveCurrentGameProgress();
  sound_switches::Store(musicOn, soundOn);
  CUtils::LoadLevel(game.world(), 0);
  game.world().SetTimeScale(1);
}

void PauseDialog::SaveSetting() {
  sound_switches::Store(MusicSwitch(), SoundSwitch());
}

void PauseDialog::OnToggleChanged() {
  if (Sound* player = Sound::instance.Get()) player->PlayButton(Sound::Button::Default);
}

bool PauseDialog::MusicSwitch() const {
  return sound_switches::MusicOn(music.Get());
}

bool PauseDialog::SoundSwitch() const {
  return sound_switches::SoundOn(sound.Get());
}

}  // namespace klondike
