#include "art/backs.h"

#include <algorithm>
#include <cmath>

#include "art/draw.h"
#include "art/faces.h"

namespace art {
namespace {

using engine::Color;

constexpr double kBorder = 4.5;  // the white margin, in card design units
constexpr double kInnerX = kBorder, kInnerY = kBorder;
constexpr double kInnerW = kDesignW - 2 * kBorder, kInnerH = kDesignH - 2 * kBorder;

struct BackColours {
  Color base, line, deep;
};

void InnerPath(cairo_t* cr, double inset = 0) {
  draw::RoundedRect(cr, kInnerX + inset, kInnerY + inset, kInnerW - 2 * inset, kInnerH - 2 * inset,
                    std::max(0.5, 3.5 - inset));
}

void Lattice(cairo_t* cr, const BackColours& c) {
  // Two sets of diagonals, x + y = a and x - y = b, with a bead where they cross. Only the
  // stretches over the card are drawn; beads are tiny squares turned on end, which read as
  // dots at card size and cost a fraction of as many circles.
  const double step = 6.5;
  draw::SetColor(cr, c.line, 0.55);
  cairo_set_line_width(cr, 0.9);
  // Each line is stroked alone: one path of crossing lines makes cairo work out every
  // crossing to merge them, which costs far more than the slightly brighter crossings.
  for (double a = step / 2; a < kDesignW + kDesignH; a += step) {
    cairo_move_to(cr, std::min(a, kDesignW), a - std::min(a, kDesignW));
    cairo_line_to(cr, a - std::min(a, kDesignH), std::min(a, kDesignH));
    cairo_stroke(cr);
  }
  for (double b = kDesignW - step / 2; b > -kDesignH; b -= step) {
    cairo_move_to(cr, std::max(b, 0.0), std::max(b, 0.0) - b);
    cairo_line_to(cr, std::min(kDesignW, b + kDesignH), std::min(kDesignW, b + kDesignH) - b);
    cairo_stroke(cr);
  }
  draw::SetColor(cr, c.line, 0.8);
  for (double a = step / 2; a < kDesignW + kDesignH; a += step)
    for (double b = kDesignW - step / 2; b > -kDesignH; b -= step) {
      const double x = (a + b) / 2, y = (a - b) / 2;
      if (x < 0 || x > kDesignW || y < 0 || y > kDesignH) continue;
      cairo_move_to(cr, x, y - 0.95);
      cairo_line_to(cr, x + 0.95, y);
      cairo_line_to(cr, x, y + 0.95);
      cairo_line_to(cr, x - 0.95, y);
      cairo_close_path(cr);
    }
  cairo_fill(cr);
}

void Diamonds(cairo_t* cr, const BackColours& c) {
  // A harlequin of light and dark rows, each colour filled in one go, then all the edges.
  const double cw = 9, ch = 12;
  auto diamonds = [&](int parity) {
    for (int row = -1; row * ch / 2 < kDesignH + ch; ++row) {
      if ((row + 2) % 2 != parity) continue;
      for (int col = -1; col * cw < kDesignW + cw; ++col) {
        const double x = col * cw + (row % 2 ? cw / 2 : 0), y = row * ch / 2;
        cairo_move_to(cr, x, y - ch / 2);
        cairo_line_to(cr, x + cw / 2, y);
        cairo_line_to(cr, x, y + ch / 2);
        cairo_line_to(cr, x - cw / 2, y);
        cairo_close_path(cr);
      }
    }
  };
  diamonds(1);
  draw::SetColor(cr, c.deep);
  cairo_fill(cr);
  // The edges are the two families of diagonals through the diamonds' corners.
  draw::SetColor(cr, c.line, 0.7);
  cairo_set_line_width(cr, 0.5);
  const double slope = ch / cw;
  for (double x0 = cw / 2 - 10 * cw; x0 < kDesignW + kDesignH / slope + cw; x0 += cw) {
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0 + kDesignH / slope, kDesignH);
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0 - kDesignH / slope, kDesignH);
  }
  cairo_stroke(cr);
}

void Framed(cairo_t* cr, const BackColours& c) {
  // Plain ground, a double gold rule and the four suits in the middle.
  cairo_set_line_width(cr, 0.9);
  draw::SetColor(cr, c.line);
  InnerPath(cr, 3);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.5);
  InnerPath(cr, 4.8);
  cairo_stroke(cr);
  const double cx = kDesignW / 2, cy = kDesignH / 2;
  cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
  draw::SetColor(cr, c.deep);
  cairo_fill_preserve(cr);
  draw::SetColor(cr, c.line);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  const Suit suits[4] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
  const double dx[4] = {0, 8, 0, -8}, dy[4] = {-8, 0, 8, 0};
  for (int i = 0; i < 4; ++i) draw::FillSuit(cr, suits[i], cx + dx[i], cy + dy[i], 9, c.line);
  for (double y : {18.0, kDesignH - 18.0}) {
    // Small flourishes at both ends keep the plain back from looking empty.
    draw::FillSuit(cr, Suit::Diamond, cx, y, 6, c.line);
    cairo_move_to(cr, cx - 14, y);
    cairo_line_to(cr, cx - 5, y);
    cairo_move_to(cr, cx + 5, y);
    cairo_line_to(cr, cx + 14, y);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
}

void Stripes(cairo_t* cr, const BackColours& c) {
  const double step = 7;
  for (double d = -kDesignH; d < kDesignW + kDesignH; d += step) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + 3, 0);
    cairo_line_to(cr, d + 3 - kDesignH, kDesignH);
    cairo_line_to(cr, d - kDesignH, kDesignH);
    cairo_close_path(cr);
  }
  draw::SetColor(cr, c.deep);
  cairo_fill(cr);
  draw::SetColor(cr, c.line, 0.5);
  cairo_set_line_width(cr, 0.45);
  for (double d = -kDesignH; d < kDesignW + kDesignH; d += step) {
    cairo_move_to(cr, d + 5, 0);
    cairo_line_to(cr, d + 5 - kDesignH, kDesignH);
  }
  cairo_stroke(cr);
  // A centre band across the stripes.
  cairo_rectangle(cr, 0, kDesignH / 2 - 7, kDesignW, 14);
  draw::SetColor(cr, c.base);
  cairo_fill(cr);
  cairo_move_to(cr, 0, kDesignH / 2 - 7);
  cairo_line_to(cr, kDesignW, kDesignH / 2 - 7);
  cairo_move_to(cr, 0, kDesignH / 2 + 7);
  cairo_line_to(cr, kDesignW, kDesignH / 2 + 7);
  draw::SetColor(cr, c.line);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (int i = -2; i <= 2; ++i)
    draw::FillSuit(cr, i % 2 ? Suit::Club : Suit::Spade, kDesignW / 2 + i * 11, kDesignH / 2, 7,
                   c.line);
}

BackColours ColoursFor(BackTheme t) {
  switch (t) {
    case BackTheme::Lattice:
      return {Color::Rgb(30, 56, 128), Color::Rgb(150, 185, 240), Color::Rgb(20, 38, 92)};
    case BackTheme::Diamonds:
      return {Color::Rgb(178, 30, 46), Color::Rgb(250, 210, 150), Color::Rgb(140, 18, 34)};
    case BackTheme::Framed:
      return {Color::Rgb(22, 100, 70), Color::Rgb(232, 196, 110), Color::Rgb(14, 74, 50)};
    case BackTheme::Stripes:
      return {Color::Rgb(86, 52, 138), Color::Rgb(214, 190, 250), Color::Rgb(62, 34, 106)};
  }
  return {Color::Rgb(30, 56, 128), Color::Rgb(150, 185, 240), Color::Rgb(20, 38, 92)};
}

}  // namespace

void PaintBack(engine::PaintContext& ctx, int theme) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  const auto t = static_cast<BackTheme>(std::clamp(theme, 0, 3));
  const BackColours c = ColoursFor(t);
  cairo_save(cr);
  draw::ScaleToDesign(cr, ctx.width, ctx.height, kDesignW, kDesignH);
  PaintBlankCard(cr);
  // The pattern is drawn unclipped on a group and laid into the rounded panel in one fill:
  // drawing each of its many strokes through a rounded clip would cost several times more.
  cairo_push_group(cr);
  draw::SetColor(cr, c.base);
  cairo_paint(cr);
  switch (t) {
    case BackTheme::Lattice:
      Lattice(cr, c);
      break;
    case BackTheme::Diamonds:
      Diamonds(cr, c);
      break;
    case BackTheme::Framed:
      Framed(cr, c);
      break;
    case BackTheme::Stripes:
      Stripes(cr, c);
      break;
  }
  // A soft sheen from the top left, as if the card caught the light.
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, kDesignW, kDesignH);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(sheen, 0.55, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.12);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
  cairo_pop_group_to_source(cr);
  InnerPath(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
