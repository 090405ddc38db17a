#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Node;
}

namespace klondike {

// The header strip: across the top in portrait, across the bottom in landscape. It
// carries the status figures, and places the menu bar to suit the strip.
class Header : public engine::Behaviour {
 public:
  engine::Handle<engine::Node> background;  // shown only in portrait
  engine::Handle<engine::Node> statusArea;  // the time, moves and score, inside the strip
  engine::Handle<engine::Node> raceArea;    // in a race, the race bar in the status's place
  engine::Handle<engine::Node> menuBar;     // the in-game buttons
  engine::Handle<engine::Node> solveBar;    // the replay's buttons, in the menu bar's place

  // The controller lays the table out in its own start, using this strip at once.
  Header() { startOrder = -1; }
  void OnStart() override;
  void UpdateScreenOrientation(bool landscape);
  // The menu bar's shown buttons share its width evenly, so a hidden one leaves no gap.
  void SpreadMenuButtons();

 private:
  engine::Node* Strip();
  engine::Handle<engine::Node> rect_;  // the strip's own rectangle
};

}  // namespace klondike
