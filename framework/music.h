#pragma once

#include <vector>

#include "engine/core/audio.h"
#include "engine/core/behaviour.h"

namespace klondike {

// The background music, on its own looping source; off while "music_endabled" is 0.
class Music : public engine::Behaviour {
 public:
  enum class Type { MainMusic = 0 };
  static constexpr int kTypeCount = 1;

  static engine::Handle<Music> instance;

  engine::Handle<engine::AudioSource> audioSource;
  std::vector<engine::ClipId> musicClips;  // by Type

  bool IsEnabled() const;
  bool IsMuted() const { return !IsEnabled(); }
  // Stores the setting; only with updateMusic does the music start or stop at once.
  void SetEnabled(bool enabled, bool updateMusic);
  void UpdateSetting();
  // Restarts the source with this track (silent while music is off).
  void Play(Type type);

  void OnCreated() override;
};

}  // namespace klondike
