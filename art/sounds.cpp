// Registration of every clip. The samples are made once per program and copied into each
// world's bank.
#include "art/sounds.h"

#include <map>
#include <string>

#include "art/art.h"
#include "art/synth.h"

namespace art {
namespace {

const char* const kEffectNames[kEffects] = {"DealCard", "Win",      "MoveError", "Ace",   "Flip",
                                            "Place",    "MoveCard", "Draw",      "Button"};
constexpr const char* kMusicName = "MainMusic";

struct Library {
  std::vector<engine::AudioClip> effects;
  engine::AudioClip music;
};

const Library& SharedLibrary() {
  static const Library* library = [] {
    auto* lib = new Library;
    for (int i = 0; i < kEffects; ++i)
      lib->effects.push_back(engine::AudioClip{kEffectNames[i], synth::kSampleRate,
                                               SynthesizeEffect(static_cast<Effect>(i))});
    lib->music = engine::AudioClip{kMusicName, synth::kSampleRate, SynthesizeMusic()};
    return lib;
  }();
  return *library;
}

bool Names(const engine::AudioBank& bank, engine::ClipId id, const char* name) {
  const engine::AudioClip* clip = bank.Get(id);
  return clip && clip->name == name;
}

// A remembered table is the world's own only while every id still names its clip.
bool StillValid(const engine::AudioBank& bank, const Sounds& s) {
  for (int i = 0; i < 8; ++i)
    if (!Names(bank, s.others[i], kEffectNames[i])) return false;
  return Names(bank, s.button, kEffectNames[8]) && Names(bank, s.mainMusic, kMusicName);
}

}  // namespace

const Sounds& RegisterSounds(engine::World& world) {
  static auto* tables = new std::map<const engine::World*, Sounds>;
  auto it = tables->find(&world);
  if (it != tables->end() && StillValid(world.clips(), it->second)) return it->second;
  const Library& lib = SharedLibrary();
  Sounds& s = (*tables)[&world];
  for (int i = 0; i < 8; ++i) s.others[i] = world.clips().Add(lib.effects[i]);
  s.button = world.clips().Add(lib.effects[8]);
  s.mainMusic = world.clips().Add(lib.music);
  return s;
}

}  // namespace art
