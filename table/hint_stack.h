#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "table/card.h"
#include "table/table_context.h"

namespace klondike {

// The hint overlay: ghost copies of the cards a useful move would carry glide from where
// the cards lie to where they would go, over a glowing marker. It owns its ghosts; they
// take no touches and belong to no pile, so a hint changes nothing on the table.
class HintStack : public engine::Behaviour {
 public:
  engine::Template cardBase;                // a face-down ghost
  engine::Template shownCardBase;           // a face-up ghost
  engine::Handle<engine::Node> background;  // the marker, shown while a hint is up
  std::vector<engine::Handle<Card>> children;
  engine::Handle<TableContext> table;

  void ShowHint(engine::Vec3 startPos, engine::Vec3 endPos, const std::vector<int>& cardIndexes);
  void HintDrawCard(engine::Vec3 startPos, engine::Vec3 endPos);
  void HighlightHint(engine::Vec3 startPos);
  void SetStartHint(engine::Vec3 startPos);
  void AddChild(engine::Vec3 slotPos, int cardIndex, bool show);
  void AddHideChild(engine::Vec3 slotPos) { AddChild(slotPos, 0, false); }
  engine::Sequence MoveHint(engine::Vec3 endPos);
  void CompleteMoving();
  void DestroyAllChildren();

  bool IsShowing() const;

  void OnStart() override;

 private:
  void StartMove(engine::Vec3 endPos);
  engine::SequenceId moveSequence_ = 0;
  engine::SequenceId cleanUp_ = 0;
};

}  // namespace klondike
