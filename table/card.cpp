// A card's look, its turning, and its animated moves with what happens when they end.
#include "table/card.h"

#include <climits>

#include "engine/core/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/sound.h"
#include "table/ace_stack.h"
#include "table/card_stack.h"
#include "table/const.h"
#include "table/score_table.h"

namespace klondike {
namespace {

// A theme number the sprite tables cannot show falls back to the first theme; said once
// per bad number so a deal does not log 52 lines.
int ThemeOrFirst(int theme, int themes, const char* which) {
  // With 3 themes, 0 to 2 pass; -1 and 3 fall back to 0.
  if (theme >= 0 && theme < themes) return theme;
  static int lastReported = INT_MIN;
  if (theme != lastReported) {
    engine::Log::Warn("card: no ", which, " theme ", theme, "; showing theme 0");
    lastReported = theme;
  }
  return 0;
}

void ShowSprite(engine::Node* side, engine::SpriteId sprite) {
  if (!side) return;
  if (auto* image = side->As<engine::Image>()) image->sprite = sprite;
}

void PlaySound(Sound::Others which) {
  if (Sound* sound = Sound::instance.Get()) sound->Play(which);
}

}  // namespace

// Stores the index even when it is outside 0..51, but then leaves the face image as it was.
void Card::SetCardIndex(int newIndex) {
  engine::Prefs& prefs = world().prefs();
  const int backs = static_cast<int>(backImages.size());
  if (backs > 0)
    ShowSprite(back.Get(), backImages[ThemeOrFirst(prefs.GetInt("back_pref", 0), backs, "back")]);
  // Whole division counts complete themes only: 110 images make 2 themes. Card 5 of theme 1 then
  // uses image 1 * 52 + 5 = 57.
  const int faces = static_cast<int>(cardImages.size()) / 52;
  cardIndex = newIndex;
  if (faces > 0 && newIndex >= 0 && newIndex < 52)
    ShowSprite(
        front.Get(),
        cardImages[ThemeOrFirst(prefs.GetInt("front_pref", 0), faces, "face") * 52 + newIndex]);
}

// When the animator has the clip, the sides are left to it; otherwise they are swapped here at
// once.
void Card::Turn(const std::string& trigger, bool faceUp) {
  auto* animator = node().Get<engine::Animator>();
  if (animator && animator->HasClip(trigger)) {
    animator->SetTrigger(trigger);
    return;
  }
  ShowSide(faceUp);
}

void Card::ShowSide(bool faceUp) {
  if (engine::Node* f = front.Get()) f->SetActive(faceUp);
  if (engine::Node* b = back.Get()) b->SetActive(!faceUp);
}

void Card::ShowCard(bool hasSound) {
  // Leaving early when the face is already up keeps a repeated call from scoring the turn twice.
  if (showing) return;
  Turn("show", true);
  if (TableContext* context = table.Get()) context->AddScore(ScoreTable::TURN_UP);
  showing = true;
  if (hasSound) PlaySound(Sound::Others::Flip);
}

void Card::HideCard() {
  if (!showing) return;
  Turn("hide", false);
  showing = false;
}

// Turns the card like ShowCard and HideCard, but with no score and no sound.
void Card::TurnOver(bool show) {
  if (showing == show) return;
  Turn(show ? "turn_up" : "turn_down", show);
  showing = show;
}

// Does not test `showing` first, so the sides are set even when the flag already agrees.
void Card::TurnOverAtOnce(bool show) {
  ShowSide(show);
  showing = show;
}

engine::Vec3 Card::Position() const {
  return node().WorldPosition();
}

bool Card::IsAboveCard() const {
  const CardStack* pile = parentStack.Get();
  return pile && pile->GetTopCardIndex() == cardIndex;
}

void Card::BeginDrag() {
  // Dragging and MoveBack both start from this position, so it must be taken before the card
  // moves.
  beginPosition = Position();
  BringToAbove();
}

void Card::Dragging(engine::Vec3 moveDelta) {
  // The delta is the whole way since the touch began, not since the last event, so it is added to
  // the start position.
  engine::Vec3 p = beginPosition + moveDelta;
  p.z = 0;
  node().SetWorldPosition(p);
}

void Card::BringToAbove() {
  if (engine::Node* layer = aboveLayer.Get()) node().SetParent(layer);
}

void Card::BringToParent() {
  if (CardStack* pile = parentStack.Get()) node().SetParent(&pile->node());
}

// Waits, one frame at a time, until the card's turn to join comes. If cards 3 and 4 of a pile fly
// together and 4 lands first, the node's last child is still card 2, so 4 waits until 3 has
// joined.
engine::Sequence Card::IEBringToParent() {
  while (true) {
    CardStack* pile = parentStack.Get();
    if (!pile) co_return;
    engine::Node* lastNode = pile->node().LastChild();
    Card* last = lastNode ? lastNode->Get<Card>() : nullptr;
    const int i = pile->IndexOf(*this);
    // Taken off the pile before it could join the pile's node (drawn while still flying
    // back to the stock): the pile it went to places it.
    if (i < 0) co_return;
    // Cards of a run join their pile's node in the order of the pile, whatever order
    // they arrive in, so the drawing order stays the pile order.
    if ((last && last != this && i == pile->IndexOf(*last) + 1) || (!last && i == 0)) {
      node().SetParent(&pile->node());
      co_return;
    }
    if (last == this) co_return;  // already in place
    co_await engine::EndOfFrame();
  }
}

void Card::StartBringToParent() {
  // A second landing restarts the wait, so one card never has two of these sequences running.
  if (bringToParentSequence_) StopSequence(bringToParentSequence_);
  bringToParentSequence_ = StartSequence(IEBringToParent());
}

void Card::ShakeCard() {
  if (auto* animator = node().Get<engine::Animator>(); animator && animator->HasClip("shake"))
    animator->SetTrigger("shake");
}

void Card::PlayShackSound() {
  PlaySound(Sound::Others::MoveError);
}

void Card::MoveToPosition(engine::Vec3 newPos, bool bringToParent) {
  const TableContext* context = table.Get();
  const float speed = context ? context->MoveSpeed() : Const::MOVE_SPEED;
  // The flight may outlive the card, so the callback holds a handle and does nothing once the card
  // is gone.
  auto self = HandleAs<Card>();
  // A new flight replaces the one under way, which never arrives.
  onMove_ = bringToParent;
  if (bringToParent) {
    world().tweens().MoveTo(node(), newPos, speed, [self] {
      if (Card* card = self.Get()) card->CompleteMoving();
    });
  } else {
    world().tweens().MoveTo(node(), newPos, speed, [self] {
      if (Card* card = self.Get()) card->CompleteMovingNotBringToParent();
    });
  }
}

// Flies to the position BeginDrag stored, so a drag must have begun before. The speed is the fixed
// one, not the table's.
void Card::MoveBack() {
  auto self = HandleAs<Card>();
  onMove_ = true;
  world().tweens().MoveTo(node(), beginPosition, Const::MOVE_SPEED, [self] {
    if (Card* card = self.Get()) card->CompleteMovingBack();
  });
}

bool Card::IsBusy() const {
  // The flag alone is not enough: if the flight was stopped without completing, the tween test
  // still lets the card count as idle.
  return dragging || (onMove_ && world().tweens().IsMoving(node()));
}

void Card::EndDragAtOnce() {
  dragging = false;
  onMove_ = false;
  world().tweens().Stop(node());
  BringToParent();
}

void Card::CompleteMoving() {
  // Cleared before the table's checks below, so this finished flight no longer makes the card
  // busy.
  onMove_ = false;
  if (node().IsDestroyed()) return;
  CardStack* pile = parentStack.Get();
  TableContext* context = table.Get();
  if (pile && pile->stackType == CardStack::StackType::Ace) {
    // The cast relies on the type Ace being given to AceStack piles only.
    static_cast<AceStack*>(pile)->ShowEffect();
    PlaySound(Sound::Others::Ace);
    // Automatic completion is tried only when this card did not complete the game.
    if (context && !context->CheckComplete()) context->CheckStartAutoComplete();
  } else {
    PlaySound(Sound::Others::Place);
    if (context) context->CheckStartAutoComplete();
  }
  StartBringToParent();
  if (pile) pile->OnCardSettled(*this);
}

// Leaves onMove_ alone, since MoveToPosition already set it to false for this kind of flight.
void Card::CompleteMovingNotBringToParent() {
  if (node().IsDestroyed()) return;
  PlaySound(Sound::Others::Place);
}

void Card::CompleteMovingBack() {
  onMove_ = false;
  if (node().IsDestroyed()) return;
  PlaySound(Sound::Others::Place);
  // Joins the pile's node directly, without the ordered waiting that CompleteMoving starts.
  BringToParent();
  if (CardStack* pile = parentStack.Get()) pile->OnCardSettled(*this);
}

}  // namespace klondike
