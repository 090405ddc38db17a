#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/audio.h"

namespace engine::headless {

// An audio device that plays nothing and remembers everything, so a test can ask
// "was MoveError played once?". A play on a muted source is kept but marked silent.
class RecordingAudio : public AudioDevice {
 public:
  enum class Kind { OneShot, Play, Stop };
  struct Entry {
    Kind kind;
    int source;
    ClipId clip;
    std::string name;
    bool audible;
    bool loop;
  };

  explicit RecordingAudio(const AudioBank& bank) : bank_(bank) {}

  void PlayOneShot(int source, ClipId clip, float volume) override;
  void Play(int source, ClipId clip, bool loop, float volume) override;
  void Stop(int source) override;
  void SetMuted(int source, bool muted) override { muted_[source] = muted; }
  bool IsPlaying(int source) const override;

  // Audible one-shots and plays of the clip with this name.
  int Heard(const std::string& clipName) const;
  // The clip a source is playing now (kNoClip when stopped).
  ClipId Playing(int source) const;
  const std::vector<Entry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  bool Muted(int source) const;
  const AudioBank& bank_;
  std::vector<Entry> entries_;
  std::map<int, bool> muted_;
  std::map<int, ClipId> playing_;
};

}  // namespace engine::headless
