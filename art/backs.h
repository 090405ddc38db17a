#pragma once

#include "engine/paint/paint.h"

namespace art {

enum class BackTheme { Lattice = 0, Diamonds = 1, Framed = 2, Stripes = 3 };

// The back of a card in back theme `theme` (0..kBackThemes-1): a white border like a real
// card around a printed pattern.
void PaintBack(engine::PaintContext& ctx, int theme);

}  // namespace art
