#include "screens/settings_dialog.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/sound.h"
#include "screens/sound_switches.h"
#include "table/winnable_watch.h"

namespace klondike {

void SettingsDialog::OnStart() {
  sound_switches::Show(music.Get(), sound.Get());
  if (engine::Toggle* mark = winnableMark.Get())
    mark->SetIsOn(WinnableWatch::Enabled(world()), false);
  onYesClick = [this] { SaveSetting(); };
}

void SettingsDialog::SaveSetting() {
  sound_switches::Store(sound_switches::MusicOn(music.Get()), sound_switches::SoundOn(sound.Get()));
  if (const engine::Toggle* mark = winnableMark.Get())
    world().prefs().SetInt(WinnableWatch::kPref, mark->IsOn() ? 1 : 0);
  if (RadioGroup* group = drawMode.Get()) group->SaveChanged();
  // A choice the player confirmed is written at once, not only when the app is next paused.
  world().prefs().Save();
}

void SettingsDialog::OnTongleChanged() {
  if (Sound* player = Sound::instance.Get()) player->PlayButton(Sound::Button::Default);
}

}  // namespace klondike
