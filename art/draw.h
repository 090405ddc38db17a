#pragma once

// Small cairo helpers shared by the painters: suit symbols as paths, text as outlines, and
// shorthands for colours and gradients.

#include <cairo.h>

#include <string>

#include "art/palette.h"

namespace art::draw {

void SetColor(cairo_t* cr, engine::Color c, double alpha = 1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Appends the outline of a suit symbol `height` tall centred on (cx, cy); upside down turns
// it about its centre, as on the lower half of a card.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height, bool upsideDown = false);
void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, engine::Color c,
              bool upsideDown = false);
// How wide a suit symbol of height 1 is.
double SuitWidth(Suit suit);

enum class Font { Serif, Sans, Condensed };
// Appends the outline of `text` scaled so its ink is `inkHeight` tall, centred on (cx, cy),
// narrowed when needed so it is at most `maxWidth` wide (0: no limit). Returns the ink width.
// Outlines are cached per font and text, so cards repaint without laying text out again.
double TextPath(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                double inkHeight, double maxWidth = 0);
// The ink width TextPath would give without a width limit.
double TextWidth(const std::string& text, Font font, double inkHeight);

// The cairo unit square mapped onto a `w` x `h` design box, for painters that are drawn in
// fixed design units and scaled to whatever pixel size they are shown at.
void ScaleToDesign(cairo_t* cr, int widthPx, int heightPx, double designW, double designH);
// One device pixel in current user units (for hairlines that must stay visible).
double PixelInUser(cairo_t* cr);

}  // namespace art::draw
