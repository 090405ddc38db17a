// Finding a useful move, and showing it as a hint.
#include "engine/core/log.h"
#include "framework/toast.h"
#include "stats/utils.h"
#include "table/hint_stack.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

UsefulMove CardMove(Card* card, CardStack* from, CardStack* to) {
  return {UsefulMove::Kind::Card, card, from, to};
}

}  // namespace

UsefulMove MainController::FindUsefulMove() const {
  ShownUpStock* waste = shownUpStock.Get();
  Card* wasteTop = waste ? waste->GetTopCard() : nullptr;

  // Foundation by foundation: every column's top card, then the waste's.
  for (auto& a : aceStacks) {
    AceStack* foundation = a.Get();
    if (!foundation) continue;
    for (auto& s : startStacks)
      if (CardStack* column = s.Get())
        if (Card* top = column->GetTopCard(); top && foundation->CanMoveToward(top->cardIndex))
          return CardMove(top, column, foundation);
    if (wasteTop && foundation->CanMoveToward(wasteTop->cardIndex))
      return CardMove(wasteTop, waste, foundation);
  }

  // Destination by destination: a run of another column that uncovers or empties its column
  // or frees a card for a foundation, the shortest first; then the waste's card.
  for (auto& d : startStacks) {
    CardStack* destination = d.Get();
    if (!destination) continue;
    for (auto& s : startStacks) {
      CardStack* source = s.Get();
      if (!source || source == destination) continue;
      for (int i = source->Count() - 1; i >= 0; --i) {
        Card* card = source->CardAt(i);
        if (!card || !card->IsShown() || !source->MovableCard(*card)) break;
        if (!destination->CanMoveToward(card->cardIndex)) continue;
        const bool uncovers = source->IsBottomShownCard(card->cardIndex);
        const bool frees = MovableToAceStack(source->GetShownCardIndexBelow(*card));
        // A whole column into an empty one gains nothing.
        const bool wholeColumnToEmpty = destination->children.empty() && i == 0;
        if ((uncovers || frees) && !wholeColumnToEmpty) return CardMove(card, source, destination);
      }
    }
    if (wasteTop && destination->CanMoveToward(wasteTop->cardIndex))
      return CardMove(wasteTop, waste, destination);
  }

  if (Stock* s = stock.Get(); s && !s->children.empty())
    return {UsefulMove::Kind::Draw, s->GetTopCard(), s, waste};
  if (wasteTop) return {UsefulMove::Kind::Recycle, nullptr, waste, stock.Get()};
  return {};
}

solver::Table MainController::SolverTable() const {
  solver::Table table;
  table.draw3 = Corvane::Utils::IsDraw3Mode(world().prefs());
  for (const CardStack* pile : AllStacks())
    if (pile->stackIndex >= 0 && pile->stackIndex < solver::kPileCount)
      for (auto& c : pile->children)
        if (const Card* card = c.Get())
          table.piles[pile->stackIndex].push_back({card->cardIndex, card->IsShown()});
  return table;
}

bool MainController::Hint() {
  if (status == SHARING || isAutoPlaying) return false;
  // Cards between the stock and the waste are in neither pile.
  if (const Stock* s = stock.Get(); s && s->drawing) return false;
  HintStack* hint = hintStack.Get();
  const UsefulMove move = FindUsefulMove();
  switch (move.kind) {
    case UsefulMove::Kind::Card: {
      if (hint)
        hint->ShowHint(move.card->Position(), move.to->GetNextCardPosition(),
                       move.from->GetListCardIndexAbove(*move.card));
      return true;
    }
    case UsefulMove::Kind::Draw:
      if (hint) hint->HintDrawCard(move.from->Position(), move.to->GetNextCardPosition());
      return true;
    case UsefulMove::Kind::Recycle:
      // The empty stock is what to tap: it turns the waste over.
      if (hint) hint->HighlightHint(move.to->Position());
      return true;
    case UsefulMove::Kind::None:
      break;
  }
  if (Toast* toast = Toast::instance.Get()) toast->ShowMessage("No useful move!", 1.5f);
  return false;
}

}  // namespace klondike
