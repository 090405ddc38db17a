/*
 * Turns device calls into a log of entries, and tracks which sources are muted and what each one
 * plays. Clip name and audibility are fixed when a play is recorded, so muting later does not
 * change past entries.
 */
#include "engine/headless/recording_audio.h"

#include <algorithm>

namespace engine::headless {
namespace {
// A clip the bank does not know gets an empty name, and its entry is still recorded.
std::string NameOf(const AudioBank& bank, ClipId clip) {
  const AudioClip* c = bank.Get(clip);
  return c ? c->name : std::string();
}
}  // namespace

bool RecordingAudio::Muted(int source) const {
  auto it = muted_.find(source);
  return it != muted_.end() && it->second;
}

void RecordingAudio::PlayOneShot(int source, ClipId clip, float) {
  entries_.push_back({Kind::OneShot, source, clip, NameOf(bank_, clip), !Muted(source), false});
}

// Nothing here ends a clip by time, so a source counts as playing until Stop, even without `loop`.
// One-shots never touch `playing_`.
void RecordingAudio::Play(int source, ClipId clip, bool loop, float) {
  playing_[source] = clip;
  entries_.push_back({Kind::Play, source, clip, NameOf(bank_, clip), !Muted(source), loop});
}

// The stop is logged even if the source was not playing.
void RecordingAudio::Stop(int source) {
  playing_.erase(source);
  entries_.push_back({Kind::Stop, source, kNoClip, {}, false, false});
}

bool RecordingAudio::IsPlaying(int source) const {
  return playing_.count(source) != 0;
}

ClipId RecordingAudio::Playing(int source) const {
  auto it = playing_.find(source);
  return it == playing_.end() ? kNoClip : it->second;
}

int RecordingAudio::Heard(const std::string& clipName) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.kind != Kind::Stop && e.audible && e.name == clipName;
  }));
}

}  // namespace engine::headless
