#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/audio.h"

struct Mix_Chunk;

namespace engine::sdl {

// The world's sound over SDL_mixer. Each clip is converted to the mixer's format the first
// time it is played and kept. One-shots take any free effect channel; a source's own clip
// (music) plays on a channel reserved for that source while it plays. Muting a source turns
// its playing channels silent (they keep their place) and skips its later one-shots.
//
// When no audio device can be opened (no sound card, a CI machine) it logs once and stays
// silent: every call is then a no-op and IsPlaying is false. One at a time per program.
class SdlAudio : public AudioDevice {
 public:
  static constexpr int kEffectChannels = 32;
  static constexpr int kSourceChannels = 16;

  explicit SdlAudio(const AudioBank& clips);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool IsOpen() const { return open_; }

  void PlayOneShot(int source, ClipId clip, float volume) override;
  void Play(int source, ClipId clip, bool loop, float volume) override;
  void Stop(int source) override;
  void SetMuted(int source, bool muted) override;
  bool IsPlaying(int source) const override;

 private:
  struct Chunk;
  Mix_Chunk* ChunkFor(ClipId clip);
  bool Muted(int source) const;
  int SourceChannel(int source);
  void StartOn(int channel, int source, Mix_Chunk* chunk, int loops, float volume);

  const AudioBank& clips_;
  bool open_ = false;
  bool loggedBusy_ = false;
  int frequency_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<ClipId, std::unique_ptr<Chunk>> chunks_;
  std::map<int, bool> muted_;
  std::map<int, int> sourceChannel_;  // source -> its reserved channel
  std::vector<int> owner_;            // channel -> source that started it (0: none)
  std::vector<int> volume_;           // channel -> its volume when not muted, 0..128
};

}  // namespace engine::sdl
