/*
 * Mixes playing clips into one stereo float stream, which SDL's audio thread pulls through a
 * callback. The voices fall into two ranges: the first belong to sources through sourceVoice_, the
 * rest are taken by one-shots as they come free. Calls that start, stop or mute voices hold the
 * device lock, which keeps the mixing out meanwhile; a voice whose source is 0 is free. Sounds
 * started before Open wait in their voices and begin with the device.
 */
#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kVoices = SdlAudio::kSourceChannels + SdlAudio::kEffectChannels;

// Holds SDL's audio thread off the voices while the main thread changes them.
class Locked {
 public:
  // Device 0 means none is open: no callback runs, and there is nothing to lock.
  explicit Locked(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Locked() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio(const AudioBank& clips) : clips_(clips), voices_(kVoices) {}

SdlAudio::~SdlAudio() {
  if (!device_) return;
  // Ends the callback, which reads the voices, before they are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  if (device_) return true;
  // One failure is final: the device is not tried again, and the playing calls return early.
  if (failed_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    Log::Warn("audio: no sound (", SDL_GetError(), "); the game plays silently");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Mix;
  want.userdata = this;
  // SDL converts to whatever the device takes; the mix is always this.
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    failed_ = true;
    Log::Warn("audio: could not open a sound device (", SDL_GetError(),
              "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Sounds started before Open are dropped, as no callback will ever move them on.
    for (Voice& v : voices_) v = Voice{};
    sourceVoice_.clear();
    return false;
  }
  // SDL opens a device paused; the callback starts running from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Mix(void* self, Uint8* stream, int bytes) {
  // A frame is two floats, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudio*>(self)->Render(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::Render(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.f);
  for (Voice& v : voices_) {
    if (!v.source) continue;
    // A muted voice still moves on, so after unmuting it is heard from where it would have been.
    const float gain = v.muted ? 0.f : v.volume;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= static_cast<double>(v.length)) {
        if (!v.loop) {
          v.source = 0;
          break;
        }
        // Keeps the fraction, so a loop does not drift: 100.4 in a clip of 100 samples becomes
        // 0.4.
        v.position -= static_cast<double>(v.length);
      }
      // Clips at another rate than the mix are read between their samples.
      const auto i = static_cast<std::size_t>(v.position);
      const float t = static_cast<float>(v.position - static_cast<double>(i));
      // Past the last sample a loop leans towards its first one, and other clips towards silence.
      // Position 2.25 between 0.4 and 0.8 reads 0.5.
      const float next = i + 1 < v.length ? v.samples[i + 1] : (v.loop ? v.samples[0] : 0.f);
      const float sample = (v.samples[i] + (next - v.samples[i]) * t) * gain;
      out[2 * f] += sample;
      out[2 * f + 1] += sample;
      v.position += v.step;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

bool SdlAudio::Muted(int source) const {
  auto it = muted_.find(source);
  return it != muted_.end() && it->second;
}

bool SdlAudio::Start(int voice, int source, ClipId id, bool loop, float volume) {
  const AudioClip* clip = clips_.Get(id);
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return false;
  Voice& v = voices_[voice];
  // Points into the bank's clip, so its samples must stay in place while the voice plays.
  v.samples = clip->samples.data();
  v.length = clip->samples.size();
  v.position = 0;
  // A clip at half the mix rate moves half a sample per frame.
  v.step = static_cast<double>(clip->sampleRate) / kRate;
  v.volume = std::clamp(volume, 0.f, 1.f);
  v.loop = loop;
  v.muted = Muted(source);
  v.source = source;
  return true;
}

void SdlAudio::PlayOneShot(int source, ClipId clip, float volume) {
  // A muted one-shot is dropped rather than played silently, unlike a sound begun by Play.
  if (failed_ || Muted(source) || source == 0) return;
  const Locked lock(device_);
  // No free voice means 32 effects at once; the newest one is the one not heard.
  for (int i = kSourceChannels; i < kVoices; ++i)
    if (!voices_[i].source) {
      Start(i, source, clip, false, volume);
      return;
    }
}

// Call with the device locked, since it reads the voices. An entry outlives its sound, so a source
// gets its old voice back unless another has taken it; -1 means all are busy.
int SdlAudio::SourceVoice(int source) {
  if (auto it = sourceVoice_.find(source); it != sourceVoice_.end()) return it->second;
  for (int voice = 0; voice < kSourceChannels; ++voice) {
    auto holder = std::find_if(sourceVoice_.begin(), sourceVoice_.end(),
                               [voice](const auto& entry) { return entry.second == voice; });
    if (holder != sourceVoice_.end()) {
      if (voices_[voice].source) continue;
      sourceVoice_.erase(holder);  // its source stopped playing; the voice is free again
    }
    sourceVoice_[source] = voice;
    return voice;
  }
  return -1;
}

void SdlAudio::Play(int source, ClipId clip, bool loop, float volume) {
  if (failed_ || source == 0) return;
  const Locked lock(device_);
  const int voice = SourceVoice(source);
  if (voice < 0) {
    if (loggedBusy_) return;
    loggedBusy_ = true;
    Log::Warn("audio: more than ", kSourceChannels, " sources play at once; one is not heard");
    return;
  }
  // A failed Start leaves the voice as it was, so the source's earlier clip is silenced here.
  if (!Start(voice, source, clip, loop, volume)) voices_[voice].source = 0;
}

void SdlAudio::Stop(int source) {
  if (failed_) return;
  const Locked lock(device_);
  // One-shots have no entry here, so they play to their end.
  if (auto it = sourceVoice_.find(source); it != sourceVoice_.end()) {
    voices_[it->second].source = 0;
    sourceVoice_.erase(it);
  }
}

void SdlAudio::SetMuted(int source, bool muted) {
  // Kept for sounds that start later. Render reads only the voices' own flags, so this needs no
  // lock.
  muted_[source] = muted;
  if (failed_) return;
  const Locked lock(device_);
  for (Voice& v : voices_)
    if (v.source == source) v.muted = muted;
}

bool SdlAudio::IsPlaying(int source) const {
  if (failed_) return false;
  const Locked lock(device_);
  auto it = sourceVoice_.find(source);
  // Render frees a finished voice but leaves its entry, so the voice itself is checked as well.
  return it != sourceVoice_.end() && voices_[it->second].source == source;
}

}  // namespace engine::sdl
