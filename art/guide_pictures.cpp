#include "art/guide_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/art.h"
#include "art/backgrounds.h"
#include "art/backs.h"
#include "art/draw.h"
#include "art/faces.h"
#include "art/furniture.h"

namespace art {
namespace {

// A card in the pictures, in design units: a little smaller than on the table, so a few
// columns and their runs fit.
constexpr double kW = 64, kH = kW * kDesignH / kDesignW;
constexpr double kDown = 13, kUp = 24;  // the steps between face-down and face-up cards

int Card(Suit suit, int rank) {
  return static_cast<int>(suit) * 13 + rank;
}

// Runs a card-sized painter with its top-left corner at (x, y).
template <typename Paint>
void CardPiece(cairo_t* cr, double x, double y, Paint paint) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, kW / kDesignW, kW / kDesignW);
  engine::PaintContext card{cr, static_cast<int>(kDesignW), static_cast<int>(kDesignH)};
  paint(card);
  cairo_restore(cr);
}

// A soft shadow under a card that is lifted off the table.
void LiftShadow(cairo_t* cr, double x, double y) {
  draw::RoundedRect(cr, x + 3, y + 5, kW, kH, 5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
  cairo_fill(cr);
}

void Face(cairo_t* cr, double x, double y, int card) {
  CardPiece(cr, x, y, [card](engine::PaintContext& c) { PaintFace(c, 0, card); });
}
void Back(cairo_t* cr, double x, double y) {
  CardPiece(cr, x, y, [](engine::PaintContext& c) { PaintBack(c, 0); });
}
void EmptySlot(cairo_t* cr, double x, double y) {
  CardPiece(cr, x, y, PaintEmptyColumn);
}
void FoundationSlot(cairo_t* cr, double x, double y, Suit suit) {
  CardPiece(cr, x, y, [suit](engine::PaintContext& c) { PaintFoundation(c, suit); });
}
void RecycleSlot(cairo_t* cr, double x, double y) {
  CardPiece(cr, x, y, PaintStockRecycle);
}

// A column: `down` face-down cards, then the face-up ones. Returns where the next card of
// the column would lie.
double Column(cairo_t* cr, double x, double y, int down, const std::vector<int>& up) {
  for (int i = 0; i < down; ++i, y += kDown) Back(cr, x, y);
  for (int card : up) {
    Face(cr, x, y, card);
    y += kUp;
  }
  return y;
}

// A foundation holding its suit from the ace up to `top`, the lower cards peeking out as
// the edge of a pile.
void BuiltFoundation(cairo_t* cr, double x, double y, Suit suit, int top) {
  for (int rank = 0; rank <= top; ++rank) {
    const double lift = std::min(rank, 3) * 1.2;
    Face(cr, x - lift, y - lift, Card(suit, rank));
  }
}

// The gold arrow of a move: a bent line from (x0, y0) to (x1, y1) with its head at the end,
// drawn over a dark rim so it reads on the felt and on the cards alike.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
  const double nx = -dy / length, ny = dx / length;
  const double cx = mx + nx * bend, cy = my + ny * bend;
  // The head points along the curve's last tangent.
  const double tx = x1 - cx, ty = y1 - cy, t = std::hypot(tx, ty);
  const double ux = tx / t, uy = ty / t, head = 14;
  const double bx = x1 - ux * head, by = y1 - uy * head;
  auto path = [&] {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (cx - x0) * 2 / 3, y0 + (cy - y0) * 2 / 3, bx + (cx - bx) * 2 / 3,
                   by + (cy - by) * 2 / 3, bx, by);
  };
  auto tip = [&] {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, bx - uy * head * 0.6, by + ux * head * 0.6);
    cairo_line_to(cr, bx + uy * head * 0.6, by - ux * head * 0.6);
    cairo_close_path(cr);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path();
  tip();
  draw::SetColor(cr, engine::Color::Rgb(20, 24, 20), 0.55);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  path();
  draw::SetColor(cr, palette::kAccent);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  tip();
  cairo_fill(cr);
}

// Where a finger taps: a ring and a dot.
void Tap(cairo_t* cr, double x, double y) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 15, 0, 2 * M_PI);
  draw::SetColor(cr, palette::kWhite, 0.9);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 5.5, 0, 2 * M_PI);
  draw::SetColor(cr, palette::kAccent);
  cairo_fill(cr);
}

void Goal(cairo_t* cr) {
  BuiltFoundation(cr, 22, 20, Suit::Spade, 3);
  BuiltFoundation(cr, 96, 20, Suit::Heart, 1);
  BuiltFoundation(cr, 170, 20, Suit::Diamond, 0);
  FoundationSlot(cr, 244, 20, Suit::Club);
  Back(cr, 474, 20);
  Column(cr, 250, 148, 1, {Card(Suit::Club, 9)});
  Column(cr, 330, 148, 2, {Card(Suit::Spade, 4)});
  Column(cr, 410, 148, 0, {Card(Suit::Heart, 12), Card(Suit::Club, 11)});
  Arrow(cr, 345, 200, 60, 20 + kH + 8, 40);
}

void LowToHigh(cairo_t* cr) {
  // One suit climbing from the ace at the bottom left to the king at the top right.
  const double step = (560 - 40 - kW) / 12.0, rise = (280 - 40 - kH) / 12.0;
  for (int rank = 0; rank < 13; ++rank)
    Face(cr, 20 + rank * step, 280 - 20 - kH - rank * rise, Card(Suit::Heart, rank));
}

void RedOnBlack(cairo_t* cr) {
  const double five = Column(cr, 120, 24, 3, {Card(Suit::Club, 4)});
  Column(cr, 250, 24, 1, {Card(Suit::Diamond, 8), Card(Suit::Spade, 7)});
  // The red four has left the top of its column and is on its way.
  Column(cr, 420, 24, 2, {});
  LiftShadow(cr, 330, 140);
  Face(cr, 330, 140, Card(Suit::Heart, 3));
  Arrow(cr, 340, 190, 120 + kW / 2, five + 14, -30);
}

void RunMoves(cairo_t* cr) {
  const std::vector<int> run = {Card(Suit::Club, 8), Card(Suit::Heart, 7), Card(Suit::Spade, 6)};
  Column(cr, 70, 30, 2, {});
  const double target = Column(cr, 400, 30, 1, {Card(Suit::Diamond, 9)});
  // Lifted by its deepest card, the run travels as one.
  const double x = 230, y = 70;
  LiftShadow(cr, x, y);
  for (std::size_t i = 0; i < run.size(); ++i) Face(cr, x, y + i * kUp, run[i]);
  Tap(cr, x + kW / 2, y + kUp / 2 + 2);
  Arrow(cr, x + kW + 8, y + 18, 400 + kW / 2 - 6, target + 6, -34);
}

void KingToEmpty(cairo_t* cr) {
  const std::vector<int> run = {Card(Suit::Heart, 12), Card(Suit::Club, 11),
                                Card(Suit::Diamond, 10)};
  Column(cr, 60, 20, 3, {});
  EmptySlot(cr, 420, 20);
  Column(cr, 300, 20, 2, {Card(Suit::Spade, 5)});
  const double x = 190, y = 110;
  LiftShadow(cr, x, y);
  for (std::size_t i = 0; i < run.size(); ++i) Face(cr, x, y + i * kUp, run[i]);
  Arrow(cr, x + kW / 2 + 10, y - 6, 420 + kW / 2, 20 + kH * 0.6, -60);
}

void StockAndWaste(cairo_t* cr) {
  constexpr double top = 62, below = top + kH + 30;
  // Drawing: three cards from the stock onto the fanned waste.
  for (int i = 0; i < 4; ++i) Back(cr, 186 - i * 1.2, top - i * 1.2);
  const int drawn[3] = {Card(Suit::Diamond, 2), Card(Suit::Club, 7), Card(Suit::Heart, 11)};
  for (int i = 0; i < 3; ++i) Face(cr, 20 + i * 26, top, drawn[i]);
  Tap(cr, 184 + kW / 2, top + kH / 2);
  Arrow(cr, 206, below, 60, below, -34);
  // The stock used up: a tap on its empty place turns the waste back over.
  cairo_move_to(cr, 280, 30);
  cairo_line_to(cr, 280, 250);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) Face(cr, 330 - i * 1.2, top - i * 1.2, Card(Suit::Spade, 9 - i));
  RecycleSlot(cr, 474, top);
  Tap(cr, 474 + kW / 2, top + kH / 2);
  Arrow(cr, 330 + kW / 2, below, 474 + kW / 2, below, 40);
}

}  // namespace

void PaintGuidePicture(engine::PaintContext& ctx, int page) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  // The table itself, at the picture's own pixels, inside rounded corners.
  const double radius = std::min(ctx.width, ctx.height) * 0.06;
  draw::RoundedRect(cr, 0, 0, ctx.width, ctx.height, radius);
  cairo_clip(cr);
  PaintBackground(ctx, 0);
  draw::ScaleToDesign(cr, ctx.width, ctx.height, kGuidePictureWidth, kGuidePictureHeight);
  switch (page) {
    case 0:
      Goal(cr);
      break;
    case 1:
      LowToHigh(cr);
      break;
    case 2:
      RedOnBlack(cr);
      break;
    case 3:
      RunMoves(cr);
      break;
    case 4:
      KingToEmpty(cr);
      break;
    default:
      StockAndWaste(cr);
      break;
  }
  cairo_restore(cr);
}

}  // namespace art
