#pragma once

// The table's furniture: empty pile outlines, badges, strips, bars, panels and controls.
// Each is painted to whatever size it is shown at; stretchable pieces (strips, bars, panels,
// buttons) keep their corners round at any proportions.

#include "art/palette.h"
#include "engine/paint/paint.h"

namespace art {

void PaintEmptyColumn(engine::PaintContext& ctx);
void PaintFoundation(engine::PaintContext& ctx, Suit suit);
void PaintStockRecycle(engine::PaintContext& ctx);
void PaintCounterBadge(engine::PaintContext& ctx);
void PaintLandingSparkle(engine::PaintContext& ctx);
void PaintHintMarker(engine::PaintContext& ctx);
// The keyboard's focus around a card or a pile; `held` marks a run picked up to be moved.
void PaintFocusFrame(engine::PaintContext& ctx, bool held);
// The status bar's mark of whether the deal can still be won: 0 won, 1 it can, 2 it cannot
// any more, 3 not known yet.
void PaintWinnableMark(engine::PaintContext& ctx, int state);
void PaintHeaderStrip(engine::PaintContext& ctx);
void PaintStatusStrip(engine::PaintContext& ctx);
void PaintProgressTrack(engine::PaintContext& ctx);
void PaintProgressFill(engine::PaintContext& ctx, bool player);
void PaintToastPanel(engine::PaintContext& ctx);
void PaintDialogPanel(engine::PaintContext& ctx);
void PaintButton(engine::PaintContext& ctx, bool pressed);
void PaintSwitch(engine::PaintContext& ctx, bool on);
void PaintRadio(engine::PaintContext& ctx, bool on);

// Menu icons: HINT 0, NEW 1, UNDO 2, PAUSE 3, AUTO 4, HELP 5; solution bar: STOP 0, PLAY 1,
// PAUSE 2. White on transparent, so a scene can tint them through the image colour.
void PaintMenuIcon(engine::PaintContext& ctx, int icon);
inline constexpr double kIconStroke = 8;  // in design units
// Paints an icon drawn by `draw` on the icons' 100 x 100 design square, centred in the box,
// white, in the icons' one stroke weight.
void PaintIconSquare(engine::PaintContext& ctx, void (*draw)(cairo_t*));
void PaintSolutionIcon(engine::PaintContext& ctx, int icon);

}  // namespace art
