// Registration of every clip. The samples are made once per program, on other threads from
// the program's start when PrepareSounds is called, and shared by each world's bank.
#include "art/sounds.h"

#include <future>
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
  std::shared_future<std::vector<engine::AudioClip>> effects;
  std::shared_future<engine::AudioClip> music;
};

// The music takes most of the time: it is made apart from the effects, at the same time.
Library& SharedLibrary() {
  static Library* library = [] {
    auto* lib = new Library;  // lives as long as the program; its clips are shared
    lib->effects =
        std::async(std::launch::async, [] {
          std::vector<engine::AudioClip> effects;
          for (int i = 0; i < kEffects; ++i)
            effects.push_back(engine::AudioClip::Of(kEffectNames[i], synth::kSampleRate,
                                                    SynthesizeEffect(static_cast<Effect>(i))));
          return effects;
        }).share();
    lib->music = std::async(std::launch::async, [] {
                   return engine::AudioClip::Of(kMusicName, synth::kSampleRate, SynthesizeMusic());
                 }).share();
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

void PrepareSounds() {
  SharedLibrary();
}

const Sounds& RegisterSounds(engine::World& world) {
  static auto* tables = new std::map<const engine::World*, Sounds>;
  auto it = tables->find(&world);
  if (it != tables->end() && StillValid(world.clips(), it->second)) return it->second;
  const Library& lib = SharedLibrary();
  const std::vector<engine::AudioClip>& effects = lib.effects.get();
  Sounds& s = (*tables)[&world];
  for (int i = 0; i < 8; ++i) s.others[i] = world.clips().Add(effects[i]);
  s.button = world.clips().Add(effects[8]);
  s.mainMusic = world.clips().Add(lib.music.get());
  return s;
}

}  // namespace art
