#pragma once

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "framework/dialog.h"

namespace art {
struct Sprites;
}

namespace klondike {

// The templates of the menus' dialogs: the quit question, the pause dialog and the
// new-deal choice, by kind.
std::vector<std::pair<DialogType, engine::Template>> MenuDialogTemplates(
    const art::Sprites& sprites);

// Hands the menus' dialog templates to the dialog manager, making the app services first
// when this is the first scene. Each scene carries one; the services keep the templates
// across scenes.
class MenuDialogs : public engine::Behaviour {
 public:
  void OnCreated() override;
};

// Adds the menus' dialog templates to the scene being built.
void AddMenuDialogs(engine::World& world);

}  // namespace klondike
