/*
 * Plays one hint at a time by hanging ghost cards under this node and gliding the node, so a
 * single tween carries a whole run. Each kind of hint begins with SetStartHint, which clears the
 * last hint and places the node. A timer or the end of the glide then leads through CompleteMoving
 * to DestroyAllChildren.
 */
#include "table/hint_stack.h"

#include "engine/core/node.h"
#include "table/const.h"

namespace klondike {

void HintStack::OnStart() {
  children.clear();
  if (engine::Node* marker = background.Get()) marker->SetActive(false);
}

// Either sign is enough: a highlight has a marker but no ghosts, and ghosts can show without a
// marker node.
bool HintStack::IsShowing() const {
  const engine::Node* marker = background.Get();
  return !children.empty() || (marker && marker->ActiveSelf());
}

void HintStack::ShowHint(engine::Vec3 startPos, engine::Vec3 endPos,
                         const std::vector<int>& cardIndexes) {
  SetStartHint(startPos);
  for (int index : cardIndexes) AddChild(startPos, index, true);
  StartMove(endPos);
}

void HintStack::HintDrawCard(engine::Vec3 startPos, engine::Vec3 endPos) {
  SetStartHint(startPos);
  AddHideChild(startPos);
  StartMove(endPos);
}

void HintStack::HighlightHint(engine::Vec3 startPos) {
  SetStartHint(startPos);
  // No ghosts and no glide here: the marker stays for 1 second, plus the 0.1 second that
  // CompleteMoving adds.
  cleanUp_ = Invoke(1.0f, [this] { CompleteMoving(); });
}

void HintStack::SetStartHint(engine::Vec3 startPos) {
  // A new hint replaces the last one entirely, its pending clean-up included: that one
  // would otherwise clear this hint early.
  if (cleanUp_) StopSequence(cleanUp_);
  cleanUp_ = 0;
  if (moveSequence_) StopSequence(moveSequence_);
  moveSequence_ = 0;
  // The glide outlives the sequence that started it, so stopping moveSequence_ alone would leave
  // the node moving.
  world().tweens().Stop(node());
  DestroyAllChildren();
  node().SetWorldPosition(startPos);
  if (engine::Node* marker = background.Get()) {
    marker->SetActive(true);
    const TableContext* context = table.Get();
    marker->SetScale(context ? context->CardScale() : 1.f);
  }
}

void HintStack::AddChild(engine::Vec3 slotPos, int cardIndex, bool show) {
  const TableContext* context = table.Get();
  const float space = context ? context->VerticalSpace() : 0.f;
  // The ghost count before this one gives its slot: with a spacing of 30, the third ghost lies 60
  // below the first.
  const engine::Vec3 at{slotPos.x, slotPos.y - space * static_cast<float>(children.size()), 0};
  engine::Node& ghost =
      world().Instantiate(show ? shownCardBase : cardBase, &node(), {0, 0, 0}, "HintCard");
  ghost.SetWorldPosition(at);
  // Ghosts are pictures only: a tap meant for the card under one reaches that card.
  ghost.hit.reset();
  ghost.SetScale(context ? context->CardScale() : 1.f);
  Card* card = ghost.Get<Card>();
  if (!card) card = &ghost.Add<Card>();
  card->isHint = true;
  card->SetCardIndex(cardIndex);
  children.push_back(card->HandleAs<Card>());
}

void HintStack::StartMove(engine::Vec3 endPos) {
  moveSequence_ = StartSequence(MoveHint(endPos));
}

engine::Sequence HintStack::MoveHint(engine::Vec3 endPos) {
  world().tweens().Stop(node());
  co_await engine::Wait(0.1f);
  // The tween may finish after this component is gone, so its callback holds a handle and checks
  // it.
  auto self = HandleAs<HintStack>();
  world().tweens().MoveTo(node(), endPos, Const::HINT_MOVE_SPEED, [self] {
    if (HintStack* hint = self.Get()) hint->CompleteMoving();
  });
}

void HintStack::CompleteMoving() {
  cleanUp_ = Invoke(0.1f, [this] {
    // Cleared once the timer has fired, so the next SetStartHint does not try to stop a finished
    // one.
    cleanUp_ = 0;
    DestroyAllChildren();
  });
}

void HintStack::DestroyAllChildren() {
  for (auto& c : children)
    if (Card* ghost = c.Get()) world().Destroy(ghost->node());
  children.clear();
  if (engine::Node* marker = background.Get()) marker->SetActive(false);
}

}  // namespace klondike
