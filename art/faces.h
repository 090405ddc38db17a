#pragma once

// Card faces and the blank card they are printed on. Faces are designed on an 80 x 110 card
// and scaled to the pixel size they are painted at.

#include <cairo.h>

#include "art/palette.h"
#include "engine/paint/paint.h"

namespace art {

inline constexpr double kDesignW = 80, kDesignH = 110;

enum class FaceTheme { Classic = 0, LargeIndex = 1, FourColour = 2 };

// The face of `card` (0..51) in face theme `theme` (0..kFaceThemes-1).
void PaintFace(engine::PaintContext& ctx, int theme, int card);

// The white rounded card with its thin edge, in design units (the CTM already scaled).
void PaintBlankCard(cairo_t* cr);
// The card's rounded outline in design units, for clipping.
void CardOutlinePath(cairo_t* cr, double inset = 0);

// A court figure (rank 10 jack, 11 queen, 12 king) inside the card's centre frame.
void PaintCourtFigure(cairo_t* cr, Suit suit, int rank, engine::Color suitColour);
// The second colour of a court's dress: blue against red suits, red against the others.
engine::Color CourtAccent(engine::Color suitColour);
// The court's headwear alone (crown, coronet or cap), `width` wide, sitting on baseY: the
// emblem of the large-index faces.
void PaintHeadwear(cairo_t* cr, int rank, double cx, double baseY, double width,
                   engine::Color accent);

}  // namespace art
