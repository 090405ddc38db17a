#include "screens/settings_dialog.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/music.h"
#include "framework/sound.h"

namespace klondike {

void SettingsDialog::OnStart() {
  // Set without telling the listeners: opening the dialog is not a click.
  if (engine::Toggle* m = music.Get())
    if (const Music* player = Music::instance.Get()) m->SetIsOn(player->IsEnabled(), false);
  if (engine::Toggle* s = sound.Get())
    if (const Sound* player = Sound::instance.Get()) s->SetIsOn(player->IsEnabled(), false);
  onYesClick = [this] { SaveSetting(); };
}

void SettingsDialog::SaveSetting() {
  if (const engine::Toggle* m = music.Get())
    if (Music* player = Music::instance.Get()) player->SetEnabled(m->IsOn(), true);
  if (const engine::Toggle* s = sound.Get())
    if (Sound* player = Sound::instance.Get()) player->SetEnabled(s->IsOn());
  if (RadioGroup* group = drawMode.Get()) group->SaveChanged();
  // A choice the player confirmed is written at once, not only when the app is next paused.
  world().prefs().Save();
}

void SettingsDialog::OnTongleChanged() {
  if (Sound* player = Sound::instance.Get()) player->PlayButton(Sound::Button::Default);
}

}  // namespace klondike
