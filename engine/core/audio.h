#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

using ClipId = int;
inline constexpr ClipId kNoClip = 0;

// A sound as samples: mono, -1..1, at `sampleRate`. A clip never changes once made, and its
// copies share the samples: the banks of several worlds and the device playing them hold
// one copy of a minute of music.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::span<const float> samples;  // in `storage`
  std::shared_ptr<const std::vector<float>> storage;

  static AudioClip Of(std::string name, int sampleRate, std::vector<float> samples);
  float Seconds() const { return samples.empty() ? 0.f : float(samples.size()) / sampleRate; }
};

// Every clip of the game, made at start-up. Ids start at 1.
class AudioBank {
 public:
  ClipId Add(AudioClip clip);
  const AudioClip* Get(ClipId id) const;
  ClipId Find(const std::string& name) const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::vector<AudioClip> clips_;
};

// What the backend does with sound. A source plays one clip at a time (music) and any
// number of overlapping one-shots (effects); muting a source silences both.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void PlayOneShot(int source, ClipId clip, float volume) = 0;
  virtual void Play(int source, ClipId clip, bool loop, float volume) = 0;
  virtual void Stop(int source) = 0;
  virtual void SetMuted(int source, bool muted) = 0;
  virtual bool IsPlaying(int source) const = 0;
};

// A device that plays nothing, for worlds without sound.
class SilentAudio : public AudioDevice {
 public:
  void PlayOneShot(int, ClipId, float) override {}
  void Play(int, ClipId, bool, float) override {}
  void Stop(int) override {}
  void SetMuted(int, bool) override {}
  bool IsPlaying(int) const override { return false; }
};

// An audio source on a node.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  ClipId clip = kNoClip;
  bool loop = false;
  float volume = 1;

  void Play();  // the clip, from its start
  void Stop();
  void PlayOneShot(ClipId clip, float volumeScale = 1);
  bool IsPlaying() const;
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  int id() const { return id_; }

  void OnDestroyed() override;

 private:
  int id_;
  bool mute_ = false;
};

}  // namespace engine
