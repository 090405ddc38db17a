#pragma once

// The colours every painter shares, so faces, furniture and panels agree with each other.

#include "engine/core/math.h"

namespace art {

enum class Suit { Spade, Club, Diamond, Heart };

inline Suit SuitOf(int card) {
  return static_cast<Suit>(card / 13);
}
inline int RankOf(int card) {
  return card % 13;
}  // 0 ace .. 12 king
inline bool IsRed(Suit s) {
  return s == Suit::Diamond || s == Suit::Heart;
}

namespace palette {
using engine::Color;

inline constexpr Color kPaper = Color::Rgb(253, 251, 245);
inline constexpr Color kCardEdge = Color::Rgb(150, 150, 145);
inline constexpr Color kInk = Color::Rgb(26, 26, 32);
inline constexpr Color kRed = Color::Rgb(204, 22, 44);
inline constexpr Color kBlue = Color::Rgb(24, 84, 200);
inline constexpr Color kGreen = Color::Rgb(14, 132, 62);
inline constexpr Color kGold = Color::Rgb(232, 182, 58);
inline constexpr Color kGoldDark = Color::Rgb(168, 118, 28);
inline constexpr Color kSkin = Color::Rgb(247, 218, 190);
inline constexpr Color kCourtBlue = Color::Rgb(38, 72, 160);
inline constexpr Color kCourtPaper = Color::Rgb(250, 243, 226);
inline constexpr Color kWhite = Color::Rgb(255, 255, 255);

// Suit colour on the classic (two-colour) and four-colour faces.
inline Color SuitColor(Suit s, bool fourColour) {
  if (!fourColour) return IsRed(s) ? kRed : kInk;
  switch (s) {
    case Suit::Spade:
      return kInk;
    case Suit::Club:
      return kGreen;
    case Suit::Diamond:
      return kBlue;
    case Suit::Heart:
      return kRed;
  }
  return kInk;
}

// Warm gold accents of buttons, badges and the landing sparkle.
inline constexpr Color kAccent = Color::Rgb(246, 196, 72);
inline constexpr Color kButtonGreen = Color::Rgb(46, 150, 88);
inline constexpr Color kPanelCream = Color::Rgb(250, 246, 236);
inline constexpr Color kPanelEdge = Color::Rgb(200, 190, 170);

}  // namespace palette
}  // namespace art
