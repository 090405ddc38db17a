/*
 * Keeps clips under ids that start at 1 and passes each source's requests to the world's audio
 * device, tagged with the source's own id.
 */
#include "engine/core/audio.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {
namespace {
int lastSourceId = 0;
}

AudioClip AudioClip::Of(std::string name, int sampleRate, std::vector<float> samples) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.storage = std::make_shared<const std::vector<float>>(std::move(samples));
  // The span points into the shared vector, not into this object, so it stays valid in copies of
  // the clip, which hold the same storage.
  clip.samples = *clip.storage;
  return clip;
}

ClipId AudioBank::Add(AudioClip clip) {
  clips_.push_back(std::move(clip));
  return static_cast<ClipId>(clips_.size());
}

const AudioClip* AudioBank::Get(ClipId id) const {
  if (id < 1 || id > static_cast<ClipId>(clips_.size())) return nullptr;
  // Id 1 is element 0. The pointer goes stale when a later Add makes the vector grow.
  return &clips_[id - 1];
}

// If names repeat, the clip added first wins.
ClipId AudioBank::Find(const std::string& name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<ClipId>(i + 1);
  return kNoClip;
}

// The counter is raised first, so ids begin at 1 and differ between sources of all worlds.
AudioSource::AudioSource() : id_(++lastSourceId) {}
AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  if (clip != kNoClip) world().audio().Play(id_, clip, loop, volume);
}

void AudioSource::Stop() {
  world().audio().Stop(id_);
}

void AudioSource::PlayOneShot(ClipId oneShot, float volumeScale) {
  if (oneShot != kNoClip) world().audio().PlayOneShot(id_, oneShot, volume * volumeScale);
}

bool AudioSource::IsPlaying() const {
  return world().audio().IsPlaying(id_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  world().audio().SetMuted(id_, mute);
}

void AudioSource::OnDestroyed() {
  world().audio().Stop(id_);
}

}  // namespace engine
