/*
 * Carries the music and sound settings between the toggles and the two players. A toggle that is
 * given decides; without one the player's own state is the answer, and a missing player counts as
 * off.
 */
#include "screens/sound_switches.h"

#include "engine/core/controls.h"
#include "framework/music.h"
#include "framework/sound.h"

namespace klondike::sound_switches {

void Show(engine::Toggle* music, engine::Toggle* sound) {
  // Null makes MusicOn ask the player rather than the toggle being set.
  if (music) music->SetIsOn(MusicOn(nullptr), false);
  if (sound) sound->SetIsOn(SoundOn(nullptr), false);
}

bool MusicOn(const engine::Toggle* music) {
  if (music) return music->IsOn();
  const Music* player = Music::instance.Get();
  return player && player->IsEnabled();
}

bool SoundOn(const engine::Toggle* sound) {
  if (sound) return sound->IsOn();
  const Sound* player = Sound::instance.Get();
  return player && player->IsEnabled();
}

void Store(bool musicOn, bool soundOn) {
  if (Music* player = Music::instance.Get()) player->SetEnabled(musicOn, true);
  if (Sound* player = Sound::instance.Get()) player->SetEnabled(soundOn);
}

}  // namespace klondike::sound_switches
