/*
 * Lets the table be played from the keyboard: arrows move a focus between piles and along a run,
 * Enter clicks, and Shift with Enter picks a run up. The shared state is the focused pile's index,
 * a depth counted from its top card, the held card and whether the markers show. OnUpdate drives
 * it, giving way to the pointer first, then handling Escape, arrows and Enter before it places the
 * markers. A held run stays listed in its source pile, which moves it through OnDrag until
 * Card::Drop ends the drag.
 */
#include "table/keyboard_play.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "table/main_controller.h"
#include "table/pile_ids.h"

namespace klondike {
namespace {

using engine::Key;
using engine::KeyMod;

bool IsColumn(const CardStack& pile) {
  return pile.stackType == CardStack::StackType::Normal;
}

// Counts down from the top card and stops at the first face-down one: five cards with the top
// three shown give 3.
int FaceUpCount(const CardStack& pile) {
  int n = 0;
  for (int i = pile.Count() - 1; i >= 0 && pile.CardAt(i) && pile.CardAt(i)->IsShown(); --i) ++n;
  return n;
}

}  // namespace

// The handle may still name a card whose drag was ended elsewhere, so the card's own flag decides.
bool KeyboardPlay::IsHolding() const {
  const Card* card = held_.Get();
  return card && card->dragging;
}

CardStack* KeyboardPlay::FocusedPile() const {
  const MainController* g = game.Get();
  return g && focusPile_ >= 0 ? g->GetStack(focusPile_) : nullptr;
}

Card* KeyboardPlay::FocusedCard() const {
  const CardStack* pile = FocusedPile();
  if (!pile || pile->children.empty()) return nullptr;
  if (!IsColumn(*pile) || IsHolding()) return pile->GetTopCard();
  // The pile may have changed since depth_ was set, so it is clamped again here. With 7 cards, 3
  // of them face up, a depth of 5 becomes 2 and picks position 4.
  const int depth = std::clamp(depth_, 0, std::max(0, FaceUpCount(*pile) - 1));
  return pile->CardAt(pile->Count() - 1 - depth);
}

bool KeyboardPlay::TakesKeys() const {
  const MainController* g = game.Get();
  // A run held by the keyboard is the one thing the table may be busy with.
  return g && (IsHolding() || g->TakesPlayerInput());
}

std::vector<CardStack*> KeyboardPlay::ScreenOrder() const {
  // Row by row from the top, left to right within a row: whatever the orientation, the
  // order a player reads the table in.
  std::vector<CardStack*> piles = game->AllStacks();
  const float rowHeight = game->cardRealHeight * 0.5f;
  std::stable_sort(piles.begin(), piles.end(), [rowHeight](CardStack* a, CardStack* b) {
    const engine::Vec3 p = a->Position(), q = b->Position();
    if (std::abs(p.y - q.y) > rowHeight) return p.y > q.y;
    return p.x < q.x;
  });
  return piles;
}

void KeyboardPlay::MoveAcross(int step) {
  const std::vector<CardStack*> order = ScreenOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), FocusedPile());
  const int n = static_cast<int>(order.size());
  // A focus that is not in the list counts as the first pile, and the step is then taken from
  // there.
  const int index = at == order.end() ? 0 : static_cast<int>(at - order.begin());
  // Adding n before the second remainder wraps a step left of the first pile: index 0, step -1 and
  // n 13 give 12. The pile's own index is kept because its place in the screen order can change.
  focusPile_ = order[((index + step) % n + n) % n]->stackIndex;
  depth_ = 0;
  if (IsHolding()) CarryHeldRun();
}

// A positive step goes deeper into the run, which is up the screen in a column.
void KeyboardPlay::MoveAlongRun(int step) {
  const CardStack* pile = FocusedPile();
  if (!pile || !IsColumn(*pile) || IsHolding()) return;
  depth_ = std::clamp(depth_ + step, 0, std::max(0, FaceUpCount(*pile) - 1));
}

void KeyboardPlay::Press() {
  if (IsHolding()) {
    PutDown();
    return;
  }
  CardStack* pile = FocusedPile();
  if (!pile) return;
  // The stock is tapped even when it is empty; other piles need a card to click.
  if (pile->stackType == CardStack::StackType::Stock) {
    static_cast<Stock*>(pile)->Tap();
  } else if (Card* card = FocusedCard()) {
    card->OnClick();
  }
  depth_ = 0;
}

void KeyboardPlay::PickUp() {
  Card* card = FocusedCard();
  // Lift can refuse, and held_ is set only after it succeeds.
  if (!card || !card->Lift()) return;
  held_ = card->HandleAs<Card>();
  CarryHeldRun();
}

void KeyboardPlay::PutDown() {
  Card* card = held_.Get();
  CardStack* target = FocusedPile();
  CardStack* source = card ? card->Pile() : nullptr;
  // Putting the run down on its own pile, or with no pile in focus, returns it.
  if (!card || !target || target == source) {
    PutBack();
    return;
  }
  const bool foundation = target->stackType == CardStack::StackType::Ace;
  const bool takes = (IsColumn(*target) || foundation) && target->CanMoveToward(card->cardIndex) &&
                     (!foundation || card->IsAboveCard());
  if (!takes) {
    // A refused run stays in hand, so the player can try another pile.
    card->PlayShackSound();
    return;
  }
  card->Drop(target);
  held_.Reset();
}

void KeyboardPlay::PutBack() {
  if (Card* card = held_.Get()) card->Drop(nullptr);
  held_.Reset();
}

void KeyboardPlay::CarryHeldRun() {
  Card* card = held_.Get();
  CardStack* source = card ? card->Pile() : nullptr;
  const CardStack* over = FocusedPile();
  if (!card || !source || !over) return;
  // Held a little above the pile in focus, so the player sees where it would go.
  const float lift = game->cardRealHeight * 0.12f;
  engine::Vec3 at = over == source ? card->beginPosition : over->GetAboveCardPosition();
  if (over != source && !over->children.empty() && IsColumn(*over)) at.y -= game->VerticalSpace();
  // OnDrag is given the whole offset from where the card began, not the step since the last call.
  // Lifted from (100, 500) over a column whose top card is at (300, 400), with spacing 30 and card
  // height 200, it gets (200, -106).
  source->OnDrag(engine::Vec3{at.x, at.y + lift, 0} - card->beginPosition);
}

void KeyboardPlay::ShowMarkers() {
  const float scale = game ? game->cardScale : 1.f;
  auto place = [scale](engine::Node* marker, bool on, engine::Vec3 at) {
    if (!marker) return;
    marker->SetActive(on);
    if (!on) return;
    marker->SetWorldPosition(at);
    marker->SetScale(scale);
  };
  // A run in hand is carried over the pile in focus: its own marker shows both.
  const bool holding = IsHolding();
  const CardStack* pile = FocusedPile();
  const Card* card = FocusedCard();
  const engine::Vec3 focus = card ? card->Position() : pile ? pile->Position() : engine::Vec3{};
  place(focusMarker.Get(), shown_ && pile && !holding, focus);
  place(heldMarker.Get(), holding, holding ? held_->Position() : engine::Vec3{});
}

void KeyboardPlay::HideMarkers() {
  if (engine::Node* marker = focusMarker.Get()) marker->SetActive(false);
  if (engine::Node* marker = heldMarker.Get()) marker->SetActive(false);
}

void KeyboardPlay::OnUpdate() {
  if (!game) return;
  engine::Input& input = world().input();
  if (held_ && !IsHolding()) held_.Reset();  // put back for it (the screen changed)
  if (input.PointerUsed()) {
    // Once the pointer is used, a run held by the keyboard goes home first, so the two never carry
    // cards together.
    if (IsHolding()) PutBack();
    shown_ = false;
    HideMarkers();
    return;
  }
  if (!TakesKeys()) {
    // Keys wait while the table is busy, but visible markers keep following their cards.
    if (shown_) ShowMarkers();
    return;
  }
  if (focusPile_ < 0) focusPile_ = piles::kStock;
  if (IsHolding() && input.GetKeyDown(Key::Escape)) {
    // Escape puts the run back; it is not the back key this time.
    input.ConsumeKey(Key::Escape);
    PutBack();
  }
  const bool left = input.GetKeyDown(Key::Left), right = input.GetKeyDown(Key::Right);
  const bool up = input.GetKeyDown(Key::Up), down = input.GetKeyDown(Key::Down);
  if (left || right || up || down) {
    // The first arrow only brings the focus back where it was.
    if (shown_) {
      if (left || right) MoveAcross(right ? 1 : -1);
      if (up || down) MoveAlongRun(up ? 1 : -1);
    }
    shown_ = true;
  }
  if (shown_ && input.GetKeyDown(Key::Enter)) Press();
  if (shown_ && !IsHolding() && input.GetKeyDown(Key::Enter, KeyMod::Shift)) PickUp();
  if (shown_)
    ShowMarkers();
  else
    HideMarkers();
}

}  // namespace klondike
