#pragma once

#include "engine/paint/paint.h"

namespace art {

enum class Background { GreenFelt = 0, Blue = 1, Dark = 2, Wine = 3 };

// A full-screen table background (0..kBackgrounds-1): felt with a soft vignette and a fine
// grain, painted at screen size.
void PaintBackground(engine::PaintContext& ctx, int background);

// A small tile of a table background, as the theme dialog offers it: the same felt inside
// rounded corners and a light rim.
void PaintTableSwatch(engine::PaintContext& ctx, int background);

}  // namespace art
