#pragma once

// The home screen's pictures: the emblem above the title and the icons of its buttons.

#include "engine/paint/paint.h"

namespace art {

// A fan of the four aces, on a design box 440 x 240 fitted into whatever box it is shown in.
void PaintHomeEmblem(engine::PaintContext& ctx);
// PLAY 0, SETTINGS 1, LEADERBOARD 2, THEME 3, MULTIPLAYER 4, RATE 5: white on transparent,
// drawn like the menu icons.
void PaintHomeIcon(engine::PaintContext& ctx, int icon);

}  // namespace art
