#include "solver/line.h"

#include <optional>

namespace klondike::solver {
namespace {

// The step that moves this card from here, if it can be picked up at all.
std::optional<Step> StepFor(const Position& p, const CardMove& move) {
  const auto to = static_cast<std::uint8_t>(move.to);
  for (int i = 0; i < p.TalonSize(); ++i)
    if (p.TalonCard(i) == move.card)
      return Step{Step::Kind::Talon, static_cast<std::uint8_t>(i + 1), 0, to};
  for (int c = 0; c < Position::kColumns; ++c)
    for (int i = p.Down(c); i < p.Size(c); ++i)
      if (p.CardAt(c, i) == move.card)
        return Step{Step::Kind::Column, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(i),
                    to};
  const int suit = SuitOf(move.card);
  if (p.Height(suit) > 0 && move.card == suit * 13 + p.Height(suit) - 1)
    return Step{Step::Kind::Foundation, static_cast<std::uint8_t>(suit), 0, to};
  return std::nullopt;
}

// The game's moves, when every card move is allowed in turn and the last one wins.
std::optional<std::vector<Move>> Written(const Position& start,
                                         const std::vector<CardMove>& moves) {
  Position p = start;
  std::vector<Move> line;
  for (const CardMove& move : moves) {
    const std::optional<Step> step = StepFor(p, move);
    if (!step || !Write(p, *step, line)) return std::nullopt;
  }
  if (!p.Won()) return std::nullopt;
  return line;
}

}  // namespace

CardMove CardMoveOf(const Position& p, const Step& step) {
  return {OriginOf(p, step).card, step.to};
}

std::vector<Move> WinningLine(const Position& start, std::vector<CardMove> moves) {
  std::optional<std::vector<Move>> best = Written(start, moves);
  if (!best) return {};
  // A depth-first search wanders: whatever the win does without goes, last first, until
  // nothing more can.
  for (bool shorter = true; shorter;) {
    shorter = false;
    for (std::size_t i = moves.size(); i-- > 0;) {
      std::vector<CardMove> fewer = moves;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
      if (auto line = Written(start, fewer)) {
        moves = std::move(fewer);
        best = std::move(line);
        shorter = true;
      }
    }
  }
  return *best;
}

}  // namespace klondike::solver
