// The jack, queen and king: a double-ended half-length figure in a frame, as on printed cards.
// Each figure is drawn once in the upper half and again turned about the card's centre.
#include <cmath>

#include "art/draw.h"
#include "art/faces.h"

namespace art {
namespace {

using engine::Color;

// PaintCourtFigure measures each half's clip from (kCx, kCy), so the frame must stay centred on
// that point. Its own centre is 16 + 48 / 2 = 40 across and 12.5 + 85 / 2 = 55 down.
constexpr double kFrameX = 16, kFrameY = 12.5, kFrameW = 48, kFrameH = 85;
constexpr double kCx = kDesignW / 2, kCy = kDesignH / 2;

constexpr Color kHairBrown = Color::Rgb(112, 70, 38);
constexpr Color kSteel = Color::Rgb(206, 212, 222);
constexpr Color kLeaf = Color::Rgb(60, 140, 70);

// Consumes the current path: the fill preserves it for the stroke, and the stroke clears it, so
// the next shape starts empty. The line goes on last and covers the fill's edge.
void FillStroke(cairo_t* cr, Color fill, Color line, double width) {
  draw::SetColor(cr, fill);
  cairo_fill_preserve(cr);
  draw::SetColor(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Only appends to the path. The scale is undone before the caller strokes, so the outline has an
// even width although the circle was stretched.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Drawn around the card's centre with y negative upwards, so the hem at y = 0 lies on the line
// between the halves. Parts go on from back to front, each overlapping the one before.
void Robe(cairo_t* cr, Color main, Color accent) {
  const Color ink = palette::kInk;
  // The mantle in the suit's colour...
  cairo_move_to(cr, -24, 0);
  cairo_line_to(cr, -24, -6);
  cairo_curve_to(cr, -24, -11, -20, -14, -9, -17);
  cairo_line_to(cr, 9, -17);
  cairo_curve_to(cr, 20, -14, 24, -11, 24, -6);
  cairo_line_to(cr, 24, 0);
  cairo_close_path(cr);
  FillStroke(cr, main, ink, 0.5);
  // ...open over a tunic of the second colour with a gold front...
  cairo_move_to(cr, -6, -17);
  cairo_line_to(cr, 6, -17);
  cairo_line_to(cr, 11, 0);
  cairo_line_to(cr, -11, 0);
  cairo_close_path(cr);
  FillStroke(cr, accent, ink, 0.45);
  cairo_rectangle(cr, -2.6, -16.5, 5.2, 16.5);
  FillStroke(cr, palette::kGold, palette::kGoldDark, 0.4);
  // ...edged with ermine.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * 6, -17);
    cairo_line_to(cr, side * 11, 0);
    cairo_line_to(cr, side * 14.5, 0);
    cairo_line_to(cr, side * 8.6, -17);
    cairo_close_path(cr);
    FillStroke(cr, palette::kPaper, ink, 0.4);
    draw::SetColor(cr, ink);
    // Gives four spots, at t = 0.15, 0.43, 0.71 and 0.99, roughly along the middle of the slanting
    // band. The last is centred at y = -0.17 with radius 0.55, so the half's clip cuts it at the
    // centre line.
    for (double t = 0.15; t < 1; t += 0.28) {
      cairo_arc(cr, side * (7.3 + 5.2 * t), -17 + 17 * t, 0.55, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  // The shoulders' gold trim.
  cairo_move_to(cr, -22.5, -7);
  cairo_curve_to(cr, -21, -12, -16, -14.5, -9.5, -16);
  cairo_move_to(cr, 22.5, -7);
  cairo_curve_to(cr, 21, -12, 16, -14.5, 9.5, -16);
  draw::SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // The collar.
  Ellipse(cr, 0, -17, 8.5, 2.8);
  FillStroke(cr, palette::kPaper, ink, 0.45);
}

// Ranks count from zero here: 10 is the jack, 11 the queen and 12 the king. The order matters,
// since the head must cover the hair behind it and the beard must cover the chin.
void Face(cairo_t* cr, int rank) {
  const Color ink = palette::kInk;
  if (rank == 11) {  // the queen's long hair falls behind her head
    cairo_move_to(cr, -8.5, -16.5);
    cairo_curve_to(cr, -10.5, -24, -10, -35, 0, -35);
    cairo_curve_to(cr, 10, -35, 10.5, -24, 8.5, -16.5);
    cairo_close_path(cr);
    FillStroke(cr, palette::kGold, palette::kGoldDark, 0.45);
  }
  // The neck reaches up to y = -21 while the head's lower edge is at -19.1, so the head drawn next
  // hides the join.
  cairo_rectangle(cr, -2.5, -21, 5, 4.5);
  draw::SetColor(cr, palette::kSkin);
  cairo_fill(cr);
  Ellipse(cr, 0, -26.5, 6.4, 7.4);
  FillStroke(cr, palette::kSkin, ink, 0.5);
  if (rank == 12) {  // the king's beard
    cairo_move_to(cr, -5.6, -25);
    cairo_curve_to(cr, -5, -18, -2.5, -15.5, 0, -15.5);
    cairo_curve_to(cr, 2.5, -15.5, 5, -18, 5.6, -25);
    cairo_curve_to(cr, 3, -22, -3, -22, -5.6, -25);
    cairo_close_path(cr);
    FillStroke(cr, kHairBrown, ink, 0.4);
  } else if (rank == 10) {  // the jack's curls
    for (double side : {-1.0, 1.0}) {
      cairo_arc(cr, side * 6.2, -24, 1.8, 0, 2 * M_PI);
      FillStroke(cr, kHairBrown, ink, 0.35);
    }
  }
  // Eyes and mouth: enough to read as a face at any size.
  draw::SetColor(cr, ink);
  cairo_arc(cr, -2.2, -27.5, 0.75, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 2.2, -27.5, 0.75, 0, 2 * M_PI);
  cairo_fill(cr);
  // The king gets no mouth: it would lie at about y = -22.7, right on the upper edge of his beard.
  if (rank != 12) {
    cairo_move_to(cr, -1.6, -23.3);
    cairo_curve_to(cr, -0.6, -22.5, 0.6, -22.5, 1.6, -23.3);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
  if (rank == 11) {
    draw::SetColor(cr, palette::kRed, 0.25);
    cairo_arc(cr, -3.6, -24.8, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 3.6, -24.8, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// What the figure holds: the king's sword, the queen's flower, the jack's halberd.
void Attribute(cairo_t* cr, int rank, Color accent) {
  // Each object passes close to x = -14.5, where HalfFigure afterwards paints the hand over it.
  // Moving an object sideways means moving the hand as well.
  const Color ink = palette::kInk;
  if (rank == 12) {
    cairo_move_to(cr, -15.6, -4);
    cairo_line_to(cr, -15.6, -36);
    cairo_line_to(cr, -14.5, -38.5);
    cairo_line_to(cr, -13.4, -36);
    cairo_line_to(cr, -13.4, -4);
    cairo_close_path(cr);
    FillStroke(cr, kSteel, ink, 0.4);
    cairo_rectangle(cr, -18.5, -7, 8, 1.8);
    FillStroke(cr, palette::kGold, ink, 0.4);
  } else if (rank == 11) {
    cairo_move_to(cr, -14, -6);
    cairo_curve_to(cr, -15, -16, -13, -24, -14, -30);
    draw::SetColor(cr, kLeaf);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      // Petals sit 72 degrees apart, starting straight up at (-14, -34.3) because y runs down.
      // Neighbouring centres are about 2.7 apart and the petals 3.4 across, so they overlap and
      // the gold centre goes on last.
      const double a = i * 2 * M_PI / 5 - M_PI / 2;
      cairo_arc(cr, -14 + 2.3 * std::cos(a), -32 + 2.3 * std::sin(a), 1.7, 0, 2 * M_PI);
      FillStroke(cr, accent, ink, 0.3);
    }
    cairo_arc(cr, -14, -32, 1.3, 0, 2 * M_PI);
    FillStroke(cr, palette::kGold, ink, 0.3);
  } else {
    cairo_rectangle(cr, -16.6, -40, 1.4, 40);
    FillStroke(cr, kHairBrown, ink, 0.35);
    cairo_move_to(cr, -15.9, -42.5);
    cairo_line_to(cr, -13.2, -37.5);
    cairo_curve_to(cr, -11, -35, -11, -32, -13.5, -31);
    cairo_line_to(cr, -15.9, -33.5);
    cairo_close_path(cr);
    FillStroke(cr, kSteel, ink, 0.4);
  }
}

void HalfFigure(cairo_t* cr, Suit suit, int rank, Color main) {
  const Color accent = CourtAccent(main);
  // Layers run from back to front: the held object over the robe, the hand over the object, and
  // the headwear over the top of the head.
  Robe(cr, main, accent);
  Attribute(cr, rank, accent);
  cairo_arc(cr, -14.5, -8.5, 2.3, 0, 2 * M_PI);  // the hand that holds it
  FillStroke(cr, palette::kSkin, palette::kInk, 0.4);
  Face(cr, rank);
  // The jack's cap is 18 wide against 15 for the crowns, so PaintHeadwear enlarges it by 1.2, and
  // it sits half a unit lower on the head.
  PaintHeadwear(cr, rank, 0, rank == 10 ? -31.5 : -32, rank == 10 ? 18 : 15, accent);
  draw::SuitPath(cr, suit, 15.5, -33, 9);
  draw::SetColor(cr, main);
  // Spades and clubs are made of overlapping parts, which the even-odd rule would punch holes in.
  // The setting lasts until PaintCourtFigure restores the context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

}  // namespace

// Decides by exact colour, not by suit: anything other than palette::kRed itself, even a slightly
// different red, gets the red accent.
Color CourtAccent(Color suitColour) {
  return suitColour == palette::kRed ? palette::kCourtBlue : palette::kRed;
}

// Places the bottom edge of the headwear at baseY, centred on cx, and draws upwards from there.
// The current path should be empty on entry, or its contents join the first fill.
void PaintHeadwear(cairo_t* cr, int rank, double cx, double baseY, double width, Color accent) {
  const Color ink = palette::kInk;
  // Line widths scale along with the shape: at width 18, u is 1.2 and a 0.6 line comes out 0.72
  // wide.
  const double u = width / 15;  // designed 15 units wide
  cairo_save(cr);
  cairo_translate(cr, cx, baseY);
  cairo_scale(cr, u, u);
  if (rank == 12) {  // a pointed crown with jewels
    cairo_move_to(cr, -7, 0);
    cairo_line_to(cr, -7.5, -9);
    cairo_line_to(cr, -3.6, -4.5);
    cairo_line_to(cr, 0, -10.5);
    cairo_line_to(cr, 3.6, -4.5);
    cairo_line_to(cr, 7.5, -9);
    cairo_line_to(cr, 7, 0);
    cairo_close_path(cr);
    FillStroke(cr, palette::kGold, palette::kGoldDark, 0.6);
    for (double x : {-7.5, 0.0, 7.5}) {
      // Each jewel is centred 0.3 above its point of the crown, the middle point being the taller
      // one.
      cairo_arc(cr, x, x == 0 ? -10.8 : -9.3, 1.1, 0, 2 * M_PI);
      FillStroke(cr, palette::kGold, palette::kGoldDark, 0.4);
    }
    cairo_rectangle(cr, -7, -2.6, 14, 2.6);
    FillStroke(cr, accent, palette::kGoldDark, 0.4);
  } else if (rank == 11) {  // a coronet of three orbs
    cairo_move_to(cr, -6.5, 0);
    cairo_curve_to(cr, -7, -3, -6.5, -5, -5.5, -6);
    cairo_curve_to(cr, -3, -4.5, -2, -5.5, 0, -7);
    cairo_curve_to(cr, 2, -5.5, 3, -4.5, 5.5, -6);
    cairo_curve_to(cr, 6.5, -5, 7, -3, 6.5, 0);
    cairo_close_path(cr);
    FillStroke(cr, palette::kGold, palette::kGoldDark, 0.6);
    for (double x : {-5.5, 0.0, 5.5}) {
      cairo_arc(cr, x, x == 0 ? -8.5 : -7.3, 1.5, 0, 2 * M_PI);
      FillStroke(cr, accent, palette::kGoldDark, 0.4);
    }
  } else {  // the jack's cap with a feather
    // The feather comes first so that the cap, painted next, hides its root at (2, -5).
    cairo_move_to(cr, 2, -5);
    cairo_curve_to(cr, 3, -10, 7, -12, 10, -11);
    cairo_curve_to(cr, 9, -9, 10, -7, 8.5, -5.5);
    cairo_curve_to(cr, 7, -4, 5, -3.5, 2, -5);
    cairo_close_path(cr);
    FillStroke(cr, palette::kGold, palette::kGoldDark, 0.5);
    cairo_move_to(cr, -7.5, 0);
    cairo_curve_to(cr, -8, -5.5, -3.5, -7.5, 0, -7.5);
    cairo_curve_to(cr, 4.5, -7.5, 8, -5, 7.5, 0);
    cairo_close_path(cr);
    FillStroke(cr, accent, ink, 0.55);
    cairo_rectangle(cr, -7.5, -1.8, 15, 1.8);
    FillStroke(cr, palette::kGold, palette::kGoldDark, 0.4);
  }
  cairo_restore(cr);
}

// Paints the paper, then the same half figure twice under a clip, and finally the lines that cover
// the seams. Coordinates are the card's design units, so the caller must have scaled the context
// already.
void PaintCourtFigure(cairo_t* cr, Suit suit, int rank, Color suitColour) {
  const Color ink = palette::kInk;
  cairo_save(cr);
  draw::RoundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 2);
  draw::SetColor(cr, palette::kCourtPaper);
  // The path is kept because the same rounded rectangle then becomes the clip.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (int end = 0; end < 2; ++end) {
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    // Half a turn sends (x, y) to (-x, -y), so the suit symbol at the upper right, (15.5, -33),
    // appears at the lower left, (-15.5, 33).
    if (end == 1) cairo_rotate(cr, M_PI);
    // Limits drawing to this half, from y = -42.5 to 0 before the turn. Without it, strokes and
    // spots along the hem would spill over the centre line, and the second figure would paint over
    // the first.
    cairo_rectangle(cr, -kFrameW / 2, -kFrameH / 2, kFrameW, kFrameH / 2);
    cairo_clip(cr);
    HalfFigure(cr, suit, rank, suitColour);
    cairo_restore(cr);
  }
  // Drops the frame's clip before the border is drawn. Half of the border's width lies outside the
  // frame's edge and would otherwise be cut off.
  cairo_restore(cr);
  cairo_save(cr);
  // The line between the two halves and the frame around them.
  cairo_move_to(cr, kFrameX, kCy);
  cairo_line_to(cr, kFrameX + kFrameW, kCy);
  draw::SetColor(cr, ink);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  draw::RoundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 2);
  draw::SetColor(cr, suitColour);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace art
