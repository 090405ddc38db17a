// The menu bar's and the solution bar's icons, drawn on a 100 x 100 design square centred in
// whatever box they are painted in. Strokes are round-capped white lines of one weight, so
// the six icons read as one family.
#include <algorithm>
#include <cmath>

#include "art/draw.h"
#include "art/furniture.h"

namespace art {
namespace {

// Every painter here follows one frame: skip a null context or an empty box, call Begin, draw one
// icon, then restore the context. Whatever the icon routines do to line width or operator ends
// with that restore. PaintIconSquare lends the same frame to a routine supplied by the caller, so
// icons defined elsewhere get the same scale and stroke.
constexpr double kStroke = kIconStroke;

// Leaves its cairo_save open, and the caller must close it with cairo_restore. A 200 x 120 box
// gives a scale of 1.2 and a shift of 40 across and 0 down. Line widths are in design units and
// grow with the icon.
void Begin(const engine::PaintContext& ctx) {
  cairo_t* cr = ctx.cr;
  const double s = std::min(ctx.width, ctx.height) / 100.0;
  cairo_save(cr);
  cairo_translate(cr, (ctx.width - 100 * s) / 2, (ctx.height - 100 * s) / 2);
  cairo_scale(cr, s, s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, kStroke);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void Bulb(cairo_t* cr) {
  // Glass, neck and screw thread, and three rays of light.
  cairo_move_to(cr, 40, 70);
  cairo_curve_to(cr, 40, 60, 26, 54, 26, 40);
  // The arc starts at (26, 40) and ends at (74, 40), exactly where the two curves meet it. Moving
  // the centre or radius means moving those ends as well.
  cairo_arc(cr, 50, 40, 24, M_PI, 2 * M_PI);
  cairo_curve_to(cr, 74, 54, 60, 60, 60, 70);
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, 41, 80);
  cairo_line_to(cr, 59, 80);
  cairo_move_to(cr, 44, 90);
  cairo_line_to(cr, 56, 90);
  cairo_stroke(cr);
  cairo_set_line_width(cr, kStroke * 0.6);
  cairo_move_to(cr, 44, 50);
  cairo_curve_to(cr, 44, 42, 50, 44, 50, 38);
  cairo_stroke(cr);
}

void NewDeal(cairo_t* cr) {
  // A card behind, a card in front carrying a plus.
  cairo_save(cr);
  cairo_translate(cr, 44, 52);
  cairo_rotate(cr, -0.22);
  draw::RoundedRect(cr, -20, -28, 40, 56, 6);
  // The tilted path survives the restore, as cairo does not save paths with the state.
  cairo_restore(cr);
  cairo_set_line_width(cr, kStroke * 0.75);
  cairo_stroke(cr);
  draw::RoundedRect(cr, 38, 24, 40, 56, 6);
  cairo_fill(cr);
  // The plus is cut out of the front card as transparency, taking with it any of the rear outline
  // beneath.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(cr, kStroke);
  cairo_move_to(cr, 58, 40);
  cairo_line_to(cr, 58, 64);
  cairo_move_to(cr, 46, 52);
  cairo_line_to(cr, 70, 52);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Undo(cairo_t* cr) {
  // A hook turning back to the left, with its arrow head.
  cairo_move_to(cr, 30, 38);
  cairo_line_to(cr, 60, 38);
  // A half circle through the right side, from (60, 38) to (60, 78), joins the two level strokes.
  cairo_arc(cr, 60, 58, 20, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 40, 78);
  cairo_stroke(cr);
  cairo_move_to(cr, 14, 38);
  cairo_line_to(cr, 34, 22);
  cairo_line_to(cr, 34, 54);
  cairo_close_path(cr);
  // The path is kept so that a thinner stroke can round the corners of the filled head.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, kStroke * 0.5);
  cairo_stroke(cr);
}

void PauseBars(cairo_t* cr) {
  draw::RoundedRect(cr, 28, 22, 16, 56, 4);
  draw::RoundedRect(cr, 56, 22, 16, 56, 4);
  cairo_fill(cr);
}

// Here r is half the height. The triangle reaches from 0.55r left of cx to r right of it, which
// puts its centre of area almost on cx: with cx 54 and r 28 it spans 38.6 to 82.
void PlayTriangle(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.55, cy - r);
  cairo_line_to(cr, cx + r, cy);
  cairo_line_to(cr, cx - r * 0.55, cy + r);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_set_line_width(cr, r * 0.25);
  // The path is kept for the fill after the restore, which only puts the line width back.
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  cairo_fill(cr);
}

void Ring(cairo_t* cr) {
  cairo_arc(cr, 50, 50, 38, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void AutoSolve(cairo_t* cr) {
  Ring(cr);
  PlayTriangle(cr, 53, 50, 17);
}

void Help(cairo_t* cr) {
  Ring(cr);
  // The hook sweeps 1.3 pi from the left over the top to the lower right, and the curve then leads
  // it down to the stem.
  cairo_arc(cr, 50, 40, 11, M_PI * 1.05, M_PI * 2.35);
  cairo_curve_to(cr, 52, 49, 50, 52, 50, 58);
  cairo_stroke(cr);
  cairo_arc(cr, 50, 71, 5, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

void PaintMenuIcon(engine::PaintContext& ctx, int icon) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  Begin(ctx);
  switch (icon) {
    case 0:
      Bulb(ctx.cr);
      break;
    case 1:
      NewDeal(ctx.cr);
      break;
    case 2:
      Undo(ctx.cr);
      break;
    case 3:
      PauseBars(ctx.cr);
      break;
    case 4:
      AutoSolve(ctx.cr);
      break;
    // Number 5 and any unknown number end here, so a new icon needs its own case above.
    default:
      Help(ctx.cr);
      break;
  }
  cairo_restore(ctx.cr);
}

// The routine must not be null and must balance its own saves and restores, because the last
// restore belongs to Begin.
void PaintIconSquare(engine::PaintContext& ctx, void (*draw)(cairo_t*)) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  Begin(ctx);
  draw(ctx.cr);
  cairo_restore(ctx.cr);
}

void PaintSolutionIcon(engine::PaintContext& ctx, int icon) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  Begin(ctx);
  switch (icon) {
    case 0:
      draw::RoundedRect(ctx.cr, 24, 24, 52, 52, 7);
      cairo_fill(ctx.cr);
      break;
    case 1:
      PlayTriangle(ctx.cr, 54, 50, 28);
      break;
    default:
      PauseBars(ctx.cr);
      break;
  }
  cairo_restore(ctx.cr);
}

}  // namespace art
