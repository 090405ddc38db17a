#pragma once

#include <vector>

#include "engine/core/audio.h"
#include "engine/core/behaviour.h"

namespace klondike {

// The sound effects, all played on one source so they overlap. Muted while the player
// has switched sound off ("sound_enabled"); the music is not affected.
class Sound : public engine::Behaviour {
 public:
  enum class Button { Default = 0 };
  enum class Others { DealCard = 0, Win, MoveError, Ace, Flip, Place, MoveCard, Draw };
  static constexpr int kOthersCount = 8;

  static engine::Handle<Sound> instance;

  engine::Handle<engine::AudioSource> audioSource;
  std::vector<engine::ClipId> buttonClips;  // by Button
  std::vector<engine::ClipId> otherClips;   // by Others

  bool IsEnabled() const;
  bool IsMuted() const { return !IsEnabled(); }
  void SetEnabled(bool enabled);
  void UpdateSetting();
  void PlayButton(Button type);
  void Play(Others type);

  void OnCreated() override;
  void OnStart() override { UpdateSetting(); }
};

}  // namespace klondike
