#include "art/faces.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/draw.h"

namespace art {
namespace {

using draw::Font;

const char* RankText(int rank) {
  static const char* kRanks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
  return kRanks[std::clamp(rank, 0, 12)];
}

// The rank's outline; the Q's tail hangs below the line, so it gets a little more height and
// sits lower to look as tall as its neighbours.
void RankPath(cairo_t* cr, int rank, Font font, double cx, double cy, double h, double maxW) {
  if (rank == 11) {
    draw::TextPath(cr, RankText(rank), font, cx, cy + h * 0.07, h * 1.14, maxW);
  } else {
    draw::TextPath(cr, RankText(rank), font, cx, cy, h, maxW);
  }
}

void Fill(cairo_t* cr, engine::Color c) {
  draw::SetColor(cr, c);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

// Draws `body` once as is and once turned about the card's centre: the two ends of a card.
template <typename F>
void BothEnds(cairo_t* cr, F body) {
  body();
  cairo_save(cr);
  cairo_translate(cr, kDesignW / 2, kDesignH / 2);
  cairo_rotate(cr, M_PI);
  cairo_translate(cr, -kDesignW / 2, -kDesignH / 2);
  body();
  cairo_restore(cr);
}

// --- pips, as laid out on real cards ---

struct Pip {
  double x, y;
};

constexpr double kColL = 25, kColC = 40, kColR = 55;
constexpr double kTop = 22, kBottom = 88, kMid = 55;
constexpr double kRow2 = kTop + (kBottom - kTop) / 3, kRow3 = kTop + 2 * (kBottom - kTop) / 3;

std::vector<Pip> PipLayout(int count) {
  const double upperC = (kTop + kMid) / 2, lowerC = (kMid + kBottom) / 2;
  std::vector<Pip> p;
  auto sides = [&](double y) {
    p.push_back({kColL, y});
    p.push_back({kColR, y});
  };
  switch (count) {
    case 2:
      p = {{kColC, kTop}, {kColC, kBottom}};
      break;
    case 3:
      p = {{kColC, kTop}, {kColC, kMid}, {kColC, kBottom}};
      break;
    case 4:
      sides(kTop), sides(kBottom);
      break;
    case 5:
      sides(kTop), sides(kBottom), p.push_back({kColC, kMid});
      break;
    case 6:
      sides(kTop), sides(kMid), sides(kBottom);
      break;
    case 7:
      sides(kTop), sides(kMid), sides(kBottom), p.push_back({kColC, upperC});
      break;
    case 8:
      sides(kTop), sides(kMid), sides(kBottom);
      p.push_back({kColC, upperC});
      p.push_back({kColC, lowerC});
      break;
    case 9:
      sides(kTop), sides(kRow2), sides(kRow3), sides(kBottom);
      p.push_back({kColC, kMid});
      break;
    case 10:
      sides(kTop), sides(kRow2), sides(kRow3), sides(kBottom);
      p.push_back({kColC, (kTop + kRow2) / 2});
      p.push_back({kColC, (kRow3 + kBottom) / 2});
      break;
    default:
      break;
  }
  return p;
}

void PaintPips(cairo_t* cr, Suit suit, int count, engine::Color c) {
  const double h = count >= 9 ? 14.5 : 15.5;
  for (const Pip& pip : PipLayout(count)) {
    // Pips below the middle are printed upside down, as on a real card.
    draw::SuitPath(cr, suit, pip.x, pip.y, h, pip.y > kMid + 0.5);
  }
  Fill(cr, c);
}

void PaintAce(cairo_t* cr, Suit suit, engine::Color c) {
  if (suit == Suit::Spade) {
    // The ace of spades carries the big ornamented pip.
    draw::SuitPath(cr, suit, 40, 55, 50);
    Fill(cr, c);
    draw::SuitPath(cr, suit, 40, 54.2, 40);
    draw::SetColor(cr, palette::kPaper);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    draw::SuitPath(cr, suit, 40, 52.5, 12);
    Fill(cr, palette::kPaper);
    return;
  }
  draw::SuitPath(cr, suit, 40, 55, 36);
  Fill(cr, c);
}

// --- the corner index ---

struct IndexStyle {
  Font font;
  double rankX, rankY, rankH, rankMaxW;
  double suitX, suitY, suitH;
};

constexpr IndexStyle kClassicIndex{Font::Serif, 8.6, 11.5, 12.5, 12.5, 8.6, 24.5, 8.5};
constexpr IndexStyle kFourColourIndex{Font::Condensed, 8.6, 11.5, 12.5, 12.5, 8.6, 24.5, 8.5};

void PaintIndex(cairo_t* cr, const IndexStyle& s, Suit suit, int rank, engine::Color c) {
  BothEnds(cr, [&] {
    RankPath(cr, rank, s.font, s.rankX, s.rankY, s.rankH, s.rankMaxW);
    draw::SuitPath(cr, suit, s.suitX, s.suitY, s.suitH);
    Fill(cr, c);
  });
}

void PaintStandardFace(cairo_t* cr, const IndexStyle& index, Suit suit, int rank, engine::Color c) {
  PaintIndex(cr, index, suit, rank, c);
  if (rank == 0) {
    PaintAce(cr, suit, c);
  } else if (rank <= 9) {
    PaintPips(cr, suit, rank + 1, c);
  } else {
    PaintCourtFigure(cr, suit, rank, c);
  }
}

// The large-index face: a big rank and suit across the top of each end, one bold symbol in the
// middle. What shows of a card under its neighbour in a column is its top third, so that band
// carries everything a player needs on a small screen.
void PaintLargeIndexFace(cairo_t* cr, Suit suit, int rank, engine::Color c) {
  BothEnds(cr, [&] {
    const double rankH = 23;
    const double w = std::min(draw::TextWidth(RankText(rank), Font::Sans, rankH), 34.0);
    RankPath(cr, rank, Font::Sans, 5 + w / 2, 17, rankH, 34);
    const double suitH = 21;
    draw::SuitPath(cr, suit, 75 - suitH * draw::SuitWidth(suit) / 2, 17, suitH);
    Fill(cr, c);
  });
  if (rank >= 10) {
    // A round medallion: the court's headwear over its suit.
    cairo_arc(cr, 40, 55, 20, 0, 2 * M_PI);
    draw::SetColor(cr, c, 0.10);
    cairo_fill_preserve(cr);
    draw::SetColor(cr, c);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    PaintHeadwear(cr, rank, 40, 52, 24, CourtAccent(c));
    draw::SuitPath(cr, suit, 40, 62, 14);
    Fill(cr, c);
    return;
  }
  draw::SuitPath(cr, suit, 40, 55, rank == 0 ? 40 : 32);
  Fill(cr, c);
}

}  // namespace

void CardOutlinePath(cairo_t* cr, double inset) {
  draw::RoundedRect(cr, inset, inset, kDesignW - 2 * inset, kDesignH - 2 * inset,
                    std::max(0.5, 6.0 - inset));
}

void PaintBlankCard(cairo_t* cr) {
  // The edge stays at least one device pixel wide, so small cards keep a clear outline.
  const double line = std::max(0.7, draw::PixelInUser(cr));
  CardOutlinePath(cr, line / 2);
  draw::SetColor(cr, palette::kPaper);
  cairo_fill_preserve(cr);
  draw::SetColor(cr, palette::kCardEdge);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void PaintFace(engine::PaintContext& ctx, int theme, int card) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  card = std::clamp(card, 0, 51);
  const Suit suit = SuitOf(card);
  const int rank = RankOf(card);
  cairo_save(cr);
  draw::ScaleToDesign(cr, ctx.width, ctx.height, kDesignW, kDesignH);
  PaintBlankCard(cr);
  switch (static_cast<FaceTheme>(theme)) {
    case FaceTheme::LargeIndex:
      PaintLargeIndexFace(cr, suit, rank, palette::SuitColor(suit, false));
      break;
    case FaceTheme::FourColour:
      PaintStandardFace(cr, kFourColourIndex, suit, rank, palette::SuitColor(suit, true));
      break;
    case FaceTheme::Classic:
    default:
      PaintStandardFace(cr, kClassicIndex, suit, rank, palette::SuitColor(suit, false));
      break;
  }
  cairo_restore(cr);
}

}  // namespace art
