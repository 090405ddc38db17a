#pragma once

#include "engine/core/handle.h"
#include "table/race_parts.h"

namespace engine {
class Node;
}

namespace klondike {

// The race bar: the player's progress bar on the left, the competitor's with its name on
// the right, each as wide as its side's share of the 52 cards.
class MultiplayerBar : public RaceBar {
 public:
  engine::Handle<engine::Node> leftProgress;
  engine::Handle<engine::Node> rightProgress;
  engine::Handle<engine::Node> rightName;
  int myProgress = 0;
  int theirProgress = 0;

  int MyProgress() const override { return myProgress; }
  void SetMyProgress(int value) override;
  int TheirProgress() const override { return theirProgress; }
  void SetTheirProgress(int value) override;
  void UpdateMyProgress();
  void UpdateTheirProgress();

  void OnStart() override;
};

}  // namespace klondike
