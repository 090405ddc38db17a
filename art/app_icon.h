#pragma once

#include "engine/paint/paint.h"

namespace art {

// The program's icon for the desktop: the ace of spades fanned over a card back on a
// rounded square of the green table, painted at whatever square size is asked.
void PaintAppIcon(engine::PaintContext& ctx);

}  // namespace art
