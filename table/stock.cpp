#include "table/stock.h"

#include <algorithm>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/cutils.h"
#include "framework/sound.h"
#include "stats/utils.h"
#include "table/card.h"
#include "table/shown_up_stock.h"

namespace klondike {
namespace {

// Holds the stock's draw flag for as long as the sequence that set it lives: a sequence
// stopped half way (a new deal, the scene left) clears it as its locals go.
class Drawing {
 public:
  explicit Drawing(bool& flag) : flag_(flag) { flag_ = true; }
  ~Drawing() { flag_ = false; }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

 private:
  bool& flag_;
};

}  // namespace

int Stock::Draw() {
  const auto before = draws_;
  StartSequence(StartDrawCards());
  return draws_ != before ? nDraggingCard : 0;
}

engine::Sequence Stock::StartDrawCards() {
  const TableContext* context = table.Get();
  if (drawing || (context && context->IsBusy())) co_return;
  const Drawing hold(drawing);
  const int n = Corvane::Utils::IsDraw3Mode(world().prefs()) ? 3 : 1;
  const auto taken = RemoveCards(n);  // top first
  nDraggingCard = static_cast<int>(taken.size());
  if (!taken.empty()) ++draws_;
  for (auto& c : taken)
    if (Card* card = c.Get()) card->TurnOver(true);

  co_await engine::Wait(0.05f);
  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::Draw);
  if (ShownUpStock* waste = shownUpStock.Get()) waste->DrawCards(taken);
  UpdateNumber();

  co_await engine::Wait(0.2f);
}

void Stock::Tap() {
  if (Card* top = GetTopCard())
    top->OnClick();
  else
    HideAllCards();
}

bool Stock::HideAllCards() {
  const bool wasDrawing = drawing;
  StartSequence(StartHideAllCards());
  return !wasDrawing && drawing;
}

engine::Sequence Stock::StartHideAllCards() {
  const TableContext* context = table.Get();
  if (drawing || (context && context->IsBusy())) co_return;
  ShownUpStock* waste = shownUpStock.Get();
  if (!waste) co_return;
  const Drawing hold(drawing);
  // The recycle empties the waste: a re-fan still pending from the last card taken off it
  // would take over the flight of a card on its way back and leave it off the stock.
  waste->StopAllSequences();
  // Top card first: it becomes the bottom of the stock, so the next pass through the
  // stock brings the cards in the same order as the last one.
  std::vector<engine::Handle<Card>> order(waste->children.rbegin(), waste->children.rend());
  const int nCard = static_cast<int>(order.size());
  const int wasteIndex = waste->stackIndex;
  for (auto& c : order) {
    Card* card = c.Get();
    waste = shownUpStock.Get();
    if (!card || !waste) continue;
    // The card becomes a face-down stock card before its flight starts: one that starts
    // where it lands (still at the stock after an undone recycle) arrives within this
    // frame, and must arrive as a stock card. It leaves the waste's list as it joins the
    // stock's, so no card is ever listed in two piles while the recycle runs.
    std::erase(waste->children, c);
    waste->UpdateMovable();
    card->TurnOver(false);
    card->parentStack = HandleAs<CardStack>();
    children.push_back(c);
    if (engine::Node* layer = middleLayer.Get()) card->node().SetParent(layer);
    card->MoveToPosition(Position(), true);
    co_await engine::Wait(0.005f);
  }
  if (TableContext* recorder = table.Get())
    recorder->TrackMoving(MovingStep(wasteIndex, stackIndex, nCard, false));
  if ((waste = shownUpStock.Get())) {
    waste->children.clear();
    waste->UpdateMovable();
  }
  UpdateMovable();
  UpdateNumber();

  co_await engine::Wait(0.2f);
}

void Stock::UpdateNumber() {
  engine::Node* badge = number.Get();
  if (children.empty()) {
    if (badge) badge->SetActive(false);
    return;
  }
  if (badge) badge->SetActive(true);
  CExtension::SetText(numberText.Get(), std::to_string(children.size()));
}

void Stock::TakeBackCards(const std::vector<engine::Handle<Card>>& cards, const CardStack&) {
  // Top first, so the last card drawn goes back first and the stock's old top card ends
  // on top again.
  for (auto& c : cards)
    if (Card* card = c.Get()) {
      AddCard(*card);
      card->BringToAbove();
      card->TurnOver(false);
    }
  UpdateNumber();
}

}  // namespace klondike
