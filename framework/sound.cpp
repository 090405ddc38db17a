/*
 * Plays short effects by using an enum number as the index of a clip, all as one-shots on a shared
 * source. The player's choice lives in the prefs and is applied by muting that source, so the play
 * methods do not test it themselves.
 */
#include "framework/sound.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace klondike {

engine::Handle<Sound> Sound::instance;

void Sound::OnCreated() {
  if (node().IsDestroyed()) return;  // a second services object, going away
  instance = HandleAs<Sound>();
  if (!audioSource) audioSource = node().GetHandle<engine::AudioSource>();
  if (!audioSource) engine::Log::Error("sound: no audio source");
  // These checks only report: the object stays in use, and the other effects still play.
  if (buttonClips.size() < 1 || buttonClips[0] == engine::kNoClip)
    engine::Log::Error("sound: no clip for the button click");
  for (int i = 0; i < kOthersCount; ++i)
    if (i >= static_cast<int>(otherClips.size()) || otherClips[i] == engine::kNoClip)
      engine::Log::Error("sound: no clip for effect ", i);
}

bool Sound::IsEnabled() const {
  return world().prefs().GetInt("sound_enabled", 1) == 1;
}

void Sound::SetEnabled(bool enabled) {
  world().prefs().SetInt("sound_enabled", enabled ? 1 : 0);
  UpdateSetting();
}

void Sound::UpdateSetting() {
  // A change written straight to the prefs is not heard until this runs; SetEnabled and OnStart
  // both call it.
  if (auto* source = audioSource.Get()) source->SetMute(!IsEnabled());
}

void Sound::PlayButton(Button type) {
  const auto i = static_cast<std::size_t>(type);
  // A number beyond the list, or a missing source, plays nothing.
  if (auto* source = audioSource.Get(); source && i < buttonClips.size())
    source->PlayOneShot(buttonClips[i]);
}

void Sound::Play(Others type) {
  const auto i = static_cast<std::size_t>(type);
  if (auto* source = audioSource.Get(); source && i < otherClips.size())
    source->PlayOneShot(otherClips[i]);
}

}  // namespace klondike
