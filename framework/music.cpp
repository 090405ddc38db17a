/*
 * Plays the background track on one source and reads the player's choice from the prefs whenever
 * it is about to start, so no second copy of the setting has to be kept in step.
 */
#include "framework/music.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace klondike {

engine::Handle<Music> Music::instance;

void Music::OnCreated() {
  if (node().IsDestroyed()) return;
  instance = HandleAs<Music>();
  if (!audioSource) audioSource = node().GetHandle<engine::AudioSource>();
  for (int i = 0; i < kTypeCount; ++i)
    if (i >= static_cast<int>(musicClips.size()) || musicClips[i] == engine::kNoClip)
      engine::Log::Error("music: no clip for track ", i);
}

bool Music::IsEnabled() const {
  // The key must stay spelled this way, or saved choices would be lost; with nothing saved, music
  // is on.
  return world().prefs().GetInt("music_endabled", 1) == 1;
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
  world().prefs().SetInt("music_endabled", enabled ? 1 : 0);
  if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
  auto* source = audioSource.Get();
  if (!source) return;
  if (IsEnabled())
    source->Play();
  else
    source->Stop();
}

void Music::Play(Type type) {
  auto* source = audioSource.Get();
  if (!source) return;
  source->Stop();
  const auto i = static_cast<std::size_t>(type);
  // Set even while music is off, so that a later UpdateSetting starts this track.
  source->clip = i < musicClips.size() ? musicClips[i] : engine::kNoClip;
  if (IsEnabled()) source->Play();
}

}  // namespace klondike
