#pragma once

// The synthesizers behind RegisterSounds, for the tests and benchmarks that look at the
// samples themselves.

#include <vector>

namespace art {

// In the order of the sound table: the eight table sounds, then the button click.
enum class Effect { DealCard, Win, MoveError, Ace, Flip, Place, MoveCard, Draw, Button };
inline constexpr int kEffects = 9;

std::vector<float> SynthesizeEffect(Effect effect);
// The main music: a calm loop of a little under a minute, its end running into its start.
std::vector<float> SynthesizeMusic();

}  // namespace art
