#pragma once

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "framework/dialog.h"

namespace klondike {

// Hands the game's own dialog templates to the dialog manager (which lives in the
// persistent services and knows only the generic ones). Put on a node created after the
// scene's controller, whose creation makes the services.
class DialogTemplateSet : public engine::Behaviour {
 public:
  std::vector<std::pair<DialogType, engine::Template>> templates;
  void OnCreated() override;
};

// Adds the game's dialog templates to the scene being built.
void AddGameDialogs(engine::World& world);

// The result dialog of a won game.
engine::Template CompleteDialogTemplate();
// The player's statistics, with the chart of the last winning times.
engine::Template StatisticsDialogTemplate();

}  // namespace klondike
