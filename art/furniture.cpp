/*
 * Paints the table's slots, badges, bars, panels and controls with cairo, directly at the size of
 * the context it is given. Each public painter returns at once if the context cannot be drawn on;
 * otherwise it saves the cairo state, paints from back to front and restores it, so changes of
 * source, line width, clip or matrix do not reach the caller. The current path is not part of that
 * saved state, so painters expect to start with an empty path and use up their own. Most measures
 * are fractions of the context's size, with minimum widths that keep thin lines visible.
 */
#include "art/furniture.h"

#include <algorithm>
#include <cmath>

#include "art/draw.h"

namespace art {
namespace {

using engine::Color;

// Painters test this before cairo_save, so an early return never leaves a save without its
// restore.
bool Usable(const engine::PaintContext& ctx) {
  return ctx.cr && ctx.width > 0 && ctx.height > 0;
}

// Returned as a double so that halving it in callers keeps the fraction: a shorter side of 25
// gives a radius of 12.5, not 12.
double MinSide(const engine::PaintContext& ctx) {
  return std::min(ctx.width, ctx.height);
}

// The outline of an empty pile: a card-shaped slot pressed into the felt.
void SlotOutline(const engine::PaintContext& ctx) {
  // Changes the source and line width without restoring them, so callers wrap it in their own save
  // and restore.
  cairo_t* cr = ctx.cr;
  const double line = std::max(1.5, ctx.width * 0.025);
  const double r = ctx.width * 0.075;
  // A stroke is centred on its path, so the path is inset by half the line to keep the outer edge
  // inside the context. At width 100 the line is 2.5 and the inset 1.25. The radius matches a
  // card's corners: 0.075 of an 80 wide card is 6.
  draw::RoundedRect(cr, line / 2, line / 2, ctx.width - line, ctx.height - line, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.14);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// Only adds the path; the caller fills, strokes or clips it. Half the shorter side as radius makes
// the ends semicircles: 100 x 20 gets radius 10.
void Pill(cairo_t* cr, double x, double y, double w, double h) {
  draw::RoundedRect(cr, x, y, w, h, std::min(w, h) / 2);
}

// Sets the source and leaves the path alone, so it can be called between building a shape and
// filling it. The ramp runs from y = 0 to h in current user space, and opacity comes from the two
// alpha arguments, not from the colours' own alpha.
void VerticalGradient(cairo_t* cr, double h, Color top, Color bottom, double alphaTop,
                      double alphaBottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alphaTop);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alphaBottom);
  cairo_set_source(cr, g);
  // cairo_set_source holds its own reference, so this drops only the one from creation.
  cairo_pattern_destroy(g);
}

// A four-pointed glint, long along its axes.
void Glint(cairo_t* cr, double cx, double cy, double r, double waist) {
  // Both control points of each side sit at the same spot near the centre, which pulls the side
  // inward. With r 50 and waist 4 a side's midpoint lies 9.25 from the centre on each axis, where
  // a straight edge would pass at 25. Starting with a move lets several glints share one path.
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + waist, cy - waist, cx + waist, cy - waist, cx + r, cy);
  cairo_curve_to(cr, cx + waist, cy + waist, cx + waist, cy + waist, cx, cy + r);
  cairo_curve_to(cr, cx - waist, cy + waist, cx - waist, cy + waist, cx - r, cy);
  cairo_curve_to(cr, cx - waist, cy - waist, cx - waist, cy - waist, cx, cy - r);
  cairo_close_path(cr);
}

}  // namespace

void PaintEmptyColumn(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_save(ctx.cr);
  SlotOutline(ctx);
  cairo_restore(ctx.cr);
}

void PaintFoundation(engine::PaintContext& ctx, Suit suit) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  SlotOutline(ctx);
  // The symbol is limited to 36% of the slot's height and half its width, whichever is smaller. On
  // an 80 x 110 slot, a suit as wide as it is high gets min(39.6, 40) = 39.6.
  const double h = std::min(ctx.height * 0.36, ctx.width * 0.5 / draw::SuitWidth(suit));
  draw::SuitPath(cr, suit, ctx.width / 2, ctx.height / 2, h);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintStockRecycle(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  SlotOutline(ctx);
  // A circular arrow: the stock turns the waste over when it is empty. Drawn opaque in a
  // group and laid down at once, so the head and the arc do not show their overlap.
  const double cx = ctx.width / 2, cy = ctx.height / 2, r = ctx.width * 0.24;
  const double line = std::max(2.0, ctx.width * 0.075);
  // Angles grow clockwise because y points down. The arc runs from -54 degrees at the upper right,
  // through the bottom, to 207 degrees at the left, leaving a 99 degree gap across the top for the
  // head.
  const double start = -M_PI * 0.3, end = start + M_PI * 1.45;
  cairo_push_group(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, cx, cy, r, start, end);
  cairo_set_line_width(cr, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The head continues the arc's clockwise direction from its end.
  const double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  // (tx, ty) is the unit tangent in the direction of travel and (nx, ny) the unit radius at the
  // arc's end. The head's base lies along the radius and its tip along the tangent. At width 100,
  // line is 7.5 and head 9.75, so the base is 19.5 wide and the tip 15.6 ahead, enough to cover
  // the round cap.
  const double tx = -std::sin(end), ty = std::cos(end);
  const double nx = std::cos(end), ny = std::sin(end);
  const double head = line * 1.3;
  cairo_move_to(cr, ex + tx * head * 1.6, ey + ty * head * 1.6);
  cairo_line_to(cr, ex + nx * head, ey + ny * head);
  cairo_line_to(cr, ex - nx * head, ey - ny * head);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Popping also brings back the state from before the push, and the finished arrow becomes the
  // source for a single translucent paint.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  cairo_restore(cr);
}

void PaintCounterBadge(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double s = MinSide(ctx), ring = std::max(1.0, s * 0.07);
  cairo_save(cr);
  // The radius gives up half the ring so the stroke's outer edge just meets the shorter side: for
  // s = 40, ring is 2.8, the radius 18.6 and the outer edge 20.
  cairo_arc(cr, ctx.width / 2.0, ctx.height / 2.0, s / 2 - ring / 2, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.08, 0.12, 0.10, 0.82);
  cairo_fill_preserve(cr);
  draw::SetColor(cr, palette::kAccent, 0.95);
  cairo_set_line_width(cr, ring);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintLandingSparkle(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double cx = ctx.width / 2.0, cy = ctx.height / 2.0, R = MinSide(ctx) / 2;
  cairo_save(cr);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.82, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.82, 0.36, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.2, 0);
  cairo_set_source(cr, glow);
  // Painting everywhere leaves no visible square, because the glow's last stop has zero alpha and
  // the gradient carries that value on beyond R.
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_set_source_rgba(cr, 1, 1, 0.95, 0.95);
  Glint(cr, cx, cy, R * 0.92, R * 0.07);
  cairo_fill(cr);
  cairo_save(cr);
  // Moving the origin to the centre first makes the rotation turn the glint about its own middle.
  // The inner restore then returns to unrotated coordinates for the scattered glints.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 4);
  cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.8);
  Glint(cr, 0, 0, R * 0.5, R * 0.05);
  cairo_fill(cr);
  cairo_restore(cr);
  // Small glints scattered around the burst.
  const double spots[5][3] = {{0.62, -0.55, 0.16},
                              {-0.66, -0.3, 0.12},
                              {0.5, 0.6, 0.12},
                              {-0.45, 0.62, 0.14},
                              {0.05, -0.78, 0.10}};
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.9);
  // Each row holds x offset, y offset and arm length as fractions of R. For R = 50 the first glint
  // is 31 right and 27.5 up with arms of 8. Offset plus arm stays below R in every row, so none is
  // cut off.
  for (const auto& s : spots) Glint(cr, cx + s[0] * R, cy + s[1] * R, s[2] * R, s[2] * R * 0.2);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintHintMarker(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  // The card sits in the middle; the glow fills the margin around it.
  const double margin = std::min(ctx.width, ctx.height) * 0.065;
  const double w = ctx.width - 2 * margin, h = ctx.height - 2 * margin;
  const double r = w * 0.075;
  cairo_save(cr);
  // Each stroke starts at the card's edge and reaches outward by grow, since its path lies grow /
  // 2 outside. With a margin of 6 they reach 6, 5, 4, 3, 2 and 1, so the overlaps build up from
  // 0.16 alpha at the rim to about 0.65 beside the card.
  for (int i = 6; i >= 1; --i) {
    const double grow = margin * i / 6.0;
    draw::RoundedRect(cr, margin - grow / 2, margin - grow / 2, w + grow, h + grow, r + grow / 2);
    cairo_set_line_width(cr, grow);
    draw::SetColor(cr, palette::kAccent, 0.16);
    cairo_stroke(cr);
  }
  draw::RoundedRect(cr, margin, margin, w, h, r);
  cairo_set_line_width(cr, std::max(1.5, margin * 0.35));
  cairo_set_source_rgba(cr, 1, 0.9, 0.45, 0.95);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintFocusFrame(engine::PaintContext& ctx, bool held) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  // Drawn at the hint marker's size around a card: the frame hugs the card's edge.
  const double margin = std::min(ctx.width, ctx.height) * 0.065;
  const double w = ctx.width - 2 * margin, h = ctx.height - 2 * margin;
  const double r = w * 0.075;
  const double line = std::max(2.0, margin * 0.55);
  const Color colour = held ? Color::Rgb(255, 120, 60) : Color::Rgb(90, 200, 255);
  cairo_save(cr);
  // Offsetting by half the line puts the solid frame's inner edge on the card's edge. With a
  // margin of 10 the line is 5.5; the halo, 12.1 wide on the same path, laps 3.3 onto the card and
  // reaches 8.8 outward.
  draw::RoundedRect(cr, margin - line / 2, margin - line / 2, w + line, h + line, r + line / 2);
  cairo_set_line_width(cr, line * 2.2);
  draw::SetColor(cr, colour, 0.35);
  cairo_stroke(cr);
  // cairo_stroke cleared the path, so the outline is built again for the opaque line over the
  // halo.
  draw::RoundedRect(cr, margin - line / 2, margin - line / 2, w + line, h + line, r + line / 2);
  cairo_set_line_width(cr, line);
  draw::SetColor(cr, colour, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintWinnableMark(engine::PaintContext& ctx, int state) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  draw::ScaleToDesign(cr, ctx.width, ctx.height, 40, 40);
  const Color fills[4] = {palette::kGold, Color::Rgb(52, 168, 83), Color::Rgb(204, 52, 52),
                          Color::Rgb(150, 156, 162)};
  cairo_arc(cr, 20, 20, 18, 0, 2 * M_PI);
  // The clamp keeps the index inside the table; a state above 3 gets the grey disc and, through
  // the default case, the same dots as 3.
  draw::SetColor(cr, fills[std::clamp(state, 0, 3)]);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  draw::SetColor(cr, palette::kWhite, 0.85);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4.5);
  draw::SetColor(cr, palette::kWhite);
  switch (state) {
    case 0:  // won: a star
      for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between outer and inner radius, starting straight
        // up. The centre is at y 21, not 20, because a five-pointed star reaches further up than
        // down: it spans about 8.5 to 31.1, nearly centred on the disc.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 5.5 : 12.5;
        (i ? cairo_line_to : cairo_move_to)(cr, 20 + r * std::cos(a), 21 + r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 1:  // it can still be won: a tick
      cairo_move_to(cr, 11, 21);
      cairo_line_to(cr, 17.5, 27.5);
      cairo_line_to(cr, 29, 13.5);
      cairo_stroke(cr);
      break;
    case 2:  // it cannot: a cross
      cairo_move_to(cr, 13, 13);
      cairo_line_to(cr, 27, 27);
      cairo_move_to(cr, 27, 13);
      cairo_line_to(cr, 13, 27);
      cairo_stroke(cr);
      break;
    default:  // not known yet: three dots
      for (double x : {12.0, 20.0, 28.0}) {
        cairo_arc(cr, x, 20, 2.6, 0, 2 * M_PI);
        // Filling inside the loop clears the path; otherwise the next arc would be joined to this
        // one by a straight line.
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
}

void PaintHeaderStrip(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  VerticalGradient(cr, ctx.height, Color{0, 0, 0, 1}, Color{0, 0, 0, 1}, 0.50, 0.30);
  // cairo_paint covers the whole current clip, not width by height, so the surface or clip must
  // already be the strip's own size.
  cairo_paint(cr);
  const double line = std::max(1.0, ctx.height * 0.025);
  cairo_rectangle(cr, 0, ctx.height - line, ctx.width, line);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintStatusStrip(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  // The reverse of the header strip: the shade deepens downward and the light line runs along the
  // top edge.
  VerticalGradient(cr, ctx.height, Color{0, 0, 0, 1}, Color{0, 0, 0, 1}, 0.18, 0.34);
  cairo_paint(cr);
  const double line = std::max(1.0, ctx.height * 0.03);
  cairo_rectangle(cr, 0, 0, ctx.width, line);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintProgressTrack(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double line = std::max(1.0, MinSide(ctx) * 0.08);
  cairo_save(cr);
  Pill(cr, line / 2, line / 2, ctx.width - line, ctx.height - line);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.38);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintProgressFill(engine::PaintContext& ctx, bool player) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const Color top = player ? Color::Rgb(132, 226, 104) : Color::Rgb(255, 184, 86);
  const Color bottom = player ? Color::Rgb(36, 150, 66) : Color::Rgb(222, 92, 40);
  cairo_save(cr);
  Pill(cr, 0, 0, ctx.width, ctx.height);
  VerticalGradient(cr, ctx.height, top, bottom, 1, 1);
  cairo_fill_preserve(cr);
  // The preserved pill becomes the clip, so the gloss cannot spill past the rounded ends. On a 200
  // x 20 bar the gloss is 192 wide and runs from y 2.4 to 10, the middle.
  cairo_clip(cr);
  // A glossy upper half.
  Pill(cr, ctx.height * 0.2, ctx.height * 0.12, ctx.width - ctx.height * 0.4, ctx.height * 0.38);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintToastPanel(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  Pill(cr, 0, 0, ctx.width, ctx.height);
  cairo_set_source_rgba(cr, 0.07, 0.09, 0.08, 0.86);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_set_line_width(cr, std::max(1.0, ctx.height * 0.03));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintDialogPanel(engine::PaintContext& ctx) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double s = MinSide(ctx);
  const double edge = std::max(1.5, s * 0.008), r = s * 0.07;
  cairo_save(cr);
  draw::RoundedRect(cr, edge / 2, edge / 2, ctx.width - edge, ctx.height - edge, r);
  VerticalGradient(cr, ctx.height, palette::kPanelCream, Color::Rgb(238, 230, 212), 1, 1);
  cairo_fill_preserve(cr);
  draw::SetColor(cr, palette::kPanelEdge);
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);
  // A thin gold rule inside the edge, like a framed card.
  const double in = edge * 3.5;
  // Taking the inset off the radius keeps the rule's corners in line with the panel's. For s =
  // 500, edge is 4, in is 14 and the radius drops from 35 to 21; below about s = 89 the minimum of
  // 1 takes over.
  draw::RoundedRect(cr, in, in, ctx.width - 2 * in, ctx.height - 2 * in, std::max(1.0, r - in));
  draw::SetColor(cr, palette::kAccent, 0.55);
  cairo_set_line_width(cr, std::max(1.0, edge * 0.6));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintButton(engine::PaintContext& ctx, bool pressed) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double w = ctx.width, h = ctx.height;
  const double lip = pressed ? 0 : std::max(1.0, h * 0.07);  // the raised edge below
  const double top = pressed ? h * 0.04 : 0;
  const double r = std::min(h * 0.3, w / 2);
  const Color light = pressed ? Color::Rgb(40, 132, 78) : Color::Rgb(78, 188, 116);
  const Color dark = pressed ? Color::Rgb(28, 104, 60) : Color::Rgb(36, 134, 78);
  cairo_save(cr);
  if (!pressed) {
    draw::RoundedRect(cr, 0, lip, w, h - lip, r);
    cairo_set_source_rgb(cr, 0.09, 0.36, 0.2);
    cairo_fill(cr);
  }
  // At height 50 a raised face spans 0 to 46.5 and the darker base, drawn first, shows 3.5 below
  // it. Pressed, there is no base and the face spans 2 to 50, so it appears to sink.
  draw::RoundedRect(cr, 0, top, w, h - lip - top, r);
  VerticalGradient(cr, h, light, dark, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.08 : 0.22);
  cairo_set_line_width(cr, std::max(1.0, h * 0.025));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintSwitch(engine::PaintContext& ctx, bool on) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double w = ctx.width, h = ctx.height, pad = h * 0.1;
  cairo_save(cr);
  Pill(cr, 0, 0, w, h);
  if (on) {
    cairo_set_source_rgb(cr, 0.2, 0.66, 0.36);
  } else {
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.60);
  }
  cairo_fill(cr);
  const double kr = h / 2 - pad;
  // The knob keeps the same padding at either end: on a 60 x 30 switch its radius is 12 and its
  // centre sits at 45 when on, 15 when off.
  const double kx = on ? w - pad - kr : pad + kr;
  // The shadow is the knob's own circle moved down slightly and painted first, so only a sliver
  // shows below the knob.
  cairo_arc(cr, kx, h / 2 + h * 0.03, kr, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_fill(cr);
  cairo_arc(cr, kx, h / 2, kr, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintRadio(engine::PaintContext& ctx, bool on) {
  if (!Usable(ctx)) return;
  cairo_t* cr = ctx.cr;
  const double s = MinSide(ctx), ring = std::max(1.5, s * 0.09);
  const double cx = ctx.width / 2.0, cy = ctx.height / 2.0;
  cairo_save(cr);
  cairo_arc(cr, cx, cy, s / 2 - ring / 2, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  if (on) {
    cairo_set_source_rgb(cr, 0.2, 0.62, 0.34);
  } else {
    cairo_set_source_rgb(cr, 0.55, 0.53, 0.5);
  }
  cairo_set_line_width(cr, ring);
  cairo_stroke(cr);
  if (on) {
    // For s = 40 the ring's inner edge is at 16.4 and the dot's radius is 9.6, leaving a white
    // band of 6.8 between them.
    cairo_arc(cr, cx, cy, s * 0.24, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.2, 0.62, 0.34);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace art
