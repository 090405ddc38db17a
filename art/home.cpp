// The home screen's emblem and button icons.
#include "art/home.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "art/draw.h"
#include "art/furniture.h"

namespace art {
namespace {

// Each button icon is a plain routine of strokes and fills on a 100 x 100 square. PaintHomeIcon
// picks one by number and passes it to PaintIconSquare, which sets the scale, the white source and
// the round-capped line, and restores the context afterwards, so a routine may leave its own
// colour, width or operator behind. PaintHomeEmblem does its own fitting and draws the same Ace
// routine four times under different rotations.
constexpr double kStroke = kIconStroke;
constexpr double kEmblemW = 440, kEmblemH = 240;

void Play(cairo_t* cr) {
  cairo_move_to(cr, 34, 20);
  cairo_line_to(cr, 80, 50);
  cairo_line_to(cr, 34, 80);
  cairo_close_path(cr);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void Gear(cairo_t* cr) {
  // Eight square teeth round a ring, and the hole in the middle.
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // Turning the axes in steps of 45 degrees lets one rectangle serve for all teeth: it spans 26
    // to 42 units above the centre.
    cairo_rotate(cr, i * 2 * M_PI / kTeeth);
    cairo_rectangle(cr, -7, -42, 14, 16);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, 50, 50, 24, 0, 2 * M_PI);
  // A 14 wide line on radius 24 covers radii 17 to 31, so it overlaps the inner ends of the teeth
  // and leaves a hole of radius 17.
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
}

void Trophy(cairo_t* cr) {
  // The cup, its two handles, the stem and the base.
  cairo_move_to(cr, 30, 18);
  cairo_line_to(cr, 70, 18);
  cairo_curve_to(cr, 70, 46, 62, 58, 50, 58);
  cairo_curve_to(cr, 38, 58, 30, 46, 30, 18);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, kStroke * 0.7);
  cairo_arc(cr, 30, 32, 11, M_PI / 2, 3 * M_PI / 2);
  cairo_stroke(cr);
  // Run backwards from straight down to straight up, the arc passes through the right side,
  // mirroring the left handle.
  cairo_arc_negative(cr, 70, 32, 11, M_PI / 2, -M_PI / 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, kStroke);
  cairo_move_to(cr, 50, 60);
  cairo_line_to(cr, 50, 74);
  cairo_stroke(cr);
  draw::RoundedRect(cr, 32, 74, 36, 12, 3);
  cairo_fill(cr);
}

void Palette(cairo_t* cr) {
  // A painter's palette: a rounded blob with a thumb hole and four dabs of paint.
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_scale(cr, 1, 0.82);
  cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
  // Restoring before the fill is fine because cairo keeps the path outside the saved state: the
  // squashed circle stays an ellipse of 40 by 32.8.
  cairo_restore(cr);
  cairo_fill(cr);
  // CLEAR erases to transparent, so the table shows through the hole. The operator must go back to
  // OVER before the dabs, which would otherwise be erased shapes too.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 62, 66, 8, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double dabs[4][2] = {{30, 44}, {44, 30}, {62, 32}, {74, 48}};
  const engine::Color colours[4] = {palette::kRed, palette::kGold, palette::kBlue, palette::kGreen};
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, dabs[i][0], dabs[i][1], 7, 0, 2 * M_PI);
    draw::SetColor(cr, colours[i]);
    cairo_fill(cr);
  }
}

void Person(cairo_t* cr, double cx, double top, double size) {
  cairo_arc(cr, cx, top + size * 0.22, size * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  // The shoulders' curve peaks at 0.625 of the size, below the head, which ends at 0.42.
  cairo_move_to(cr, cx - size * 0.4, top + size);
  cairo_curve_to(cr, cx - size * 0.4, top + size * 0.5, cx + size * 0.4, top + size * 0.5,
                 cx + size * 0.4, top + size);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Players(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  Person(cr, 68, 12, 70);
  // Brings back opaque white for the front figure, which is drawn last and covers part of the
  // fainter one.
  cairo_restore(cr);
  Person(cr, 36, 18, 80);
}

void Star(cairo_t* cr) {
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 42 : 18;
    // Points alternate between the two radii every 36 degrees, starting straight up at (50, 11).
    // The lower tips reach only about y = 87, which is why the centre sits at 53.
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double x = 50 + r * std::cos(a), y = 53 + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_set_line_width(cr, kStroke * 0.6);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

// One ace of the emblem, 96 x 134 around its own centre.
void Ace(cairo_t* cr, Suit suit) {
  constexpr double w = 96, h = 134;
  // The shadow goes first, 2 right and 4 down, so the card covers all but its edge.
  draw::RoundedRect(cr, -w / 2 + 2, -h / 2 + 4, w, h, 9);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
  cairo_fill(cr);
  draw::RoundedRect(cr, -w / 2, -h / 2, w, h, 9);
  draw::SetColor(cr, palette::kPaper);
  cairo_fill_preserve(cr);
  draw::SetColor(cr, palette::kCardEdge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const engine::Color ink = palette::SuitColor(suit, false);
  draw::TextPath(cr, "A", draw::Font::Serif, -w / 2 + 16, -h / 2 + 20, 20);
  draw::SetColor(cr, ink);
  cairo_fill(cr);
  draw::FillSuit(cr, suit, -w / 2 + 16, -h / 2 + 42, 16, ink);
  draw::FillSuit(cr, suit, 0, 6, 52, ink);
}

}  // namespace

void PaintHomeEmblem(engine::PaintContext& ctx) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  // The smaller ratio keeps the whole box visible: 880 x 240 gives a scale of 1 and a margin of
  // 220 on either side.
  const double s = std::min(ctx.width / kEmblemW, ctx.height / kEmblemH);
  cairo_save(cr);
  cairo_translate(cr, (ctx.width - kEmblemW * s) / 2, (ctx.height - kEmblemH * s) / 2);
  cairo_scale(cr, s, s);
  // The four aces fanned from a point below the middle, spades on the left.
  const Suit order[4] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, kEmblemW / 2, kEmblemH + 60);
    // The aces turn about a pivot 60 units under the box, at -0.54, -0.18, 0.18 and 0.54 radians,
    // and are then moved 180 out from it. Later aces overlap earlier ones.
    cairo_rotate(cr, (i - 1.5) * 0.36);
    cairo_translate(cr, 0, -180);
    Ace(cr, order[i]);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void PaintHomeIcon(engine::PaintContext& ctx, int icon) {
  static void (*const kIcons[])(cairo_t*) = {Play, Gear, Trophy, Palette, Players, Star};
  const int count = static_cast<int>(std::size(kIcons));
  // Numbers out of range take the nearest end: -1 draws Play and 9 draws Star.
  PaintIconSquare(ctx, kIcons[std::clamp(icon, 0, count - 1)]);
}

}  // namespace art
