#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/audio.h"

namespace engine::sdl {

// The world's sound, mixed by us on SDL's audio thread straight from the clips' samples
// (no converted copy of a minute of music). One-shots take any free effect voice; a
// source's own clip (music) plays on a voice reserved for that source while it plays.
// Muting a source turns its playing voices silent (they keep their place) and skips its
// later one-shots.
//
// Sounds asked for before Open() start when the device does, so the device can be opened
// after the first frame is on screen. Sources are numbered from 1. When no device opens (no sound
// card, a CI machine) it logs once and stays silent: every call is then a no-op and IsPlaying is
// false.
class SdlAudio : public AudioDevice {
 public:
  static constexpr int kEffectChannels = 32;
  static constexpr int kSourceChannels = 16;
  static constexpr int kRate = 44100;

  explicit SdlAudio(const AudioBank& clips);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound device and starts what was asked for so far. False (logged once) when
  // there is none.
  bool Open();
  bool IsOpen() const { return device_ != 0; }

  void PlayOneShot(int source, ClipId clip, float volume) override;
  void Play(int source, ClipId clip, bool loop, float volume) override;
  void Stop(int source) override;
  void SetMuted(int source, bool muted) override;
  bool IsPlaying(int source) const override;

  // The next `frames` frames of the mix, left and right interleaved, as the device takes
  // them (on its own thread, once open).
  void Render(float* out, int frames);

 private:
  // A clip being played. The samples are the bank's, which outlives the device.
  struct Voice {
    const float* samples = nullptr;
    std::size_t length = 0;
    double position = 0;  // in the clip's samples
    double step = 1;      // clip samples per output frame
    float volume = 1;
    int source = 0;  // 0: free
    bool loop = false;
    bool muted = false;
  };
  static void Mix(void* self, Uint8* stream, int bytes);
  bool Start(int voice, int source, ClipId clip, bool loop, float volume);
  int SourceVoice(int source);
  bool Muted(int source) const;

  const AudioBank& clips_;
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;        // no device: silent from then on
  std::vector<Voice> voices_;  // the sources' own first, then the effects
  std::map<int, bool> muted_;
  std::map<int, int> sourceVoice_;  // source -> its reserved voice
  bool loggedBusy_ = false;
};

}  // namespace engine::sdl
