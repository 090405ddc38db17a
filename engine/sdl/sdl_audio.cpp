#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {

// A converted clip: the mixer reads straight from `data`, which therefore outlives `chunk`.
struct SdlAudio::Chunk {
  std::vector<Uint8> data;
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {
constexpr int kTotalChannels = SdlAudio::kSourceChannels + SdlAudio::kEffectChannels;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(const AudioBank& clips) : clips_(clips) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("audio: no sound (", SDL_GetError(), "); the game plays silently");
    return;
  }
  if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    Log::Warn("audio: could not open a sound device (", Mix_GetError(),
              "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kTotalChannels);
  // The first channels are kept for the sources' own clips; one-shots never take them.
  Mix_ReserveChannels(kSourceChannels);
  owner_.assign(kTotalChannels, 0);
  volume_.assign(kTotalChannels, MIX_MAX_VOLUME);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(ClipId id) {
  if (auto it = chunks_.find(id); it != chunks_.end()) return it->second->chunk;
  const AudioClip* clip = clips_.Get(id);
  auto chunk = std::make_unique<Chunk>();
  if (clip && !clip->samples.empty() && clip->sampleRate > 0) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) >= 0) {
      const int bytes = static_cast<int>(clip->samples.size() * sizeof(float));
      chunk->data.resize(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
      std::copy_n(reinterpret_cast<const Uint8*>(clip->samples.data()), bytes, chunk->data.begin());
      cvt.buf = chunk->data.data();
      cvt.len = bytes;
      if (SDL_ConvertAudio(&cvt) == 0) {
        chunk->data.resize(static_cast<std::size_t>(cvt.len_cvt));
        chunk->chunk = Mix_QuickLoad_RAW(chunk->data.data(), static_cast<Uint32>(cvt.len_cvt));
      }
    }
    if (!chunk->chunk) Log::Warn("audio: could not convert \"", clip->name, "\": ", SDL_GetError());
  }
  // Kept even when empty or failed, so a bad clip is looked at once.
  return chunks_.emplace(id, std::move(chunk)).first->second->chunk;
}

bool SdlAudio::Muted(int source) const {
  auto it = muted_.find(source);
  return it != muted_.end() && it->second;
}

void SdlAudio::StartOn(int channel, int source, Mix_Chunk* chunk, int loops, float volume) {
  const int playing = Mix_PlayChannel(channel, chunk, loops);
  if (playing < 0 || playing >= kTotalChannels) return;
  owner_[playing] = source;
  volume_[playing] = MixVolume(volume);
  Mix_Volume(playing, Muted(source) ? 0 : volume_[playing]);
}

void SdlAudio::PlayOneShot(int source, ClipId clip, float volume) {
  if (!open_ || Muted(source)) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  // No free channel means 32 effects at once; the newest one is the one not heard.
  StartOn(-1, source, chunk, 0, volume);
}

int SdlAudio::SourceChannel(int source) {
  if (auto it = sourceChannel_.find(source); it != sourceChannel_.end()) return it->second;
  for (int ch = 0; ch < kSourceChannels; ++ch) {
    auto holder = std::find_if(sourceChannel_.begin(), sourceChannel_.end(),
                               [ch](const auto& entry) { return entry.second == ch; });
    if (holder != sourceChannel_.end()) {
      if (Mix_Playing(ch)) continue;
      sourceChannel_.erase(holder);  // its source stopped playing; the channel is free again
    }
    sourceChannel_[source] = ch;
    return ch;
  }
  return -1;
}

void SdlAudio::Play(int source, ClipId clip, bool loop, float volume) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int channel = SourceChannel(source);
  if (channel < 0) {
    if (loggedBusy_) return;
    loggedBusy_ = true;
    Log::Warn("audio: more than ", kSourceChannels, " sources play at once; one is not heard");
    return;
  }
  StartOn(channel, source, chunk, loop ? -1 : 0, volume);
}

void SdlAudio::Stop(int source) {
  if (!open_) return;
  if (auto it = sourceChannel_.find(source); it != sourceChannel_.end()) {
    Mix_HaltChannel(it->second);
    sourceChannel_.erase(it);
  }
}

void SdlAudio::SetMuted(int source, bool muted) {
  muted_[source] = muted;
  if (!open_) return;
  for (int ch = 0; ch < kTotalChannels; ++ch)
    if (owner_[ch] == source && Mix_Playing(ch)) Mix_Volume(ch, muted ? 0 : volume_[ch]);
}

bool SdlAudio::IsPlaying(int source) const {
  if (!open_) return false;
  auto it = sourceChannel_.find(source);
  return it != sourceChannel_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace engine::sdl
