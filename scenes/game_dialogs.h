#pragma once

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "framework/dialog.h"

namespace klondike {

// Hands the game's own dialog templates to the dialog manager (which lives in the
// persistent services and knows only the generic ones), making the services first when
// this is the first scene. Each scene carries one; the services keep the templates.
class DialogTemplateSet : public engine::Behaviour {
 public:
  std::vector<std::pair<DialogType, engine::Template>> templates;
  void OnCreated() override;
};

// Adds the game's dialog templates to the scene being built: the menus' dialogs, the result
// of a won game and the statistics.
void AddGameDialogs(engine::World& world);

// The result dialog of a won game.
engine::Template CompleteDialogTemplate();
// The player's statistics, with the chart of the last winning times.
engine::Template StatisticsDialogTemplate();

}  // namespace klondike
