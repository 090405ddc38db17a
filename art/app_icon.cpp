/*
 * Paints the icon in layers onto a centred square: felt clipped to a rounded tile, a dark rim,
 * then two tilted cards. Every measure is a fraction of the square's side, so the picture scales
 * as a whole. Card places and turns the drawing, and the painter passed to it fills in the face or
 * back.
 */
#include "art/app_icon.h"

#include <algorithm>
#include <cmath>

#include "art/backgrounds.h"
#include "art/backs.h"
#include "art/draw.h"
#include "art/faces.h"

namespace art {
namespace {

constexpr double kCardHeight = 0.66;  // of the icon's side
constexpr double kTurn = 0.2;         // radians each card is turned from upright

// One card `height` pixels high, centred on (cx, cy), turned by `angle`, over a soft shadow.
template <typename Paint>
void Card(cairo_t* cr, double cx, double cy, double height, double angle, Paint paint) {
  const double width = height * kDesignW / kDesignH;
  cairo_save(cr);
  // With the origin at the card's centre, the rotation turns it about its own middle.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  draw::RoundedRect(cr, -width / 2 + height * 0.02, -height / 2 + height * 0.03, width, height,
                    width * 0.08);
  draw::SetColor(cr, engine::Color{0, 0, 0, 1}, 0.3);
  cairo_fill(cr);
  // Back to the top left corner, where the painters start drawing.
  cairo_translate(cr, -width / 2, -height / 2);
  engine::PaintContext card{cr, static_cast<int>(std::lround(width)),
                            static_cast<int>(std::lround(height))};
  paint(card);
  cairo_restore(cr);
}

}  // namespace

void PaintAppIcon(engine::PaintContext& ctx) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  const double side = std::min(ctx.width, ctx.height);
  cairo_save(cr);
  cairo_translate(cr, (ctx.width - side) / 2, (ctx.height - side) / 2);
  // The table, as a rounded tile with a thin darker rim.
  const double radius = side * 0.18;
  draw::RoundedRect(cr, 0, 0, side, side, radius);
  // Stays in force until the final restore, so the cards are cut at the tile's edge too.
  cairo_clip(cr);
  engine::PaintContext table{cr, static_cast<int>(side), static_cast<int>(side)};
  PaintBackground(table, static_cast<int>(Background::GreenFelt));
  const double rim = std::max(1.0, side / 48);
  // A stroke straddles its path, so insetting by half the rim puts its outer edge on the tile's
  // edge.
  draw::RoundedRect(cr, rim / 2, rim / 2, side - rim, side - rim, radius - rim / 2);
  cairo_set_line_width(cr, rim);
  draw::SetColor(cr, engine::Color{0, 0, 0, 1}, 0.35);
  cairo_stroke(cr);
  const double height = side * kCardHeight;
  // Painted first, so the ace lies over it; the negative angle leans it left.
  Card(cr, side * 0.4, side * 0.52, height, -kTurn,
       [](engine::PaintContext& card) { PaintBack(card, static_cast<int>(BackTheme::Lattice)); });
  Card(cr, side * 0.6, side * 0.48, height, kTurn, [](engine::PaintContext& card) {
    PaintFace(card, static_cast<int>(FaceTheme::Classic), 0);
  });
  cairo_restore(cr);
}

}  // namespace art
