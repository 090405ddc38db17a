/*
 * Works out points and foundation counts from pile numbers alone, keeping no state.
 */
#include "table/score_table.h"

#include "table/pile_ids.h"

namespace klondike {
namespace {

bool IsDrawOrRecycle(int from, int to) {
  return (from == piles::kStock && to == piles::kWaste) ||
         (from == piles::kWaste && to == piles::kStock);
}

}  // namespace

int ScoreTable::ForMove(int from, int to) {
  if (IsDrawOrRecycle(from, to)) return 0;
  int score = 0;
  if (piles::IsFoundation(to))
    score += TO_FOUNDATION;
  else if (from == piles::kWaste)
    score += WASTE_TO_COLUMN;
  // Added to the target's points, not instead of them: foundation to column gives -10, foundation
  // to foundation 10 - 10 = 0.
  if (piles::IsFoundation(from)) score += FROM_FOUNDATION;
  return score;
}

int ScoreTable::ForUndo(const MovingStep& step) {
  const bool toFoundation = piles::IsFoundation(step.toStackIndex);
  if (step.fromStackIndex == piles::kWaste && !toFoundation) return UNDO_FROM_WASTE;
  return toFoundation ? UNDO_TO_FOUNDATION : 0;
}

// Gives 1 for a move onto a foundation, -1 for one off it and 0 between two foundations.
int ScoreTable::FoundationDelta(int from, int to) {
  return (piles::IsFoundation(to) ? 1 : 0) - (piles::IsFoundation(from) ? 1 : 0);
}

}  // namespace klondike
