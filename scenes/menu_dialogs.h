#pragma once

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "framework/dialog.h"

namespace art {
struct Sprites;
}

namespace klondike {

// The templates of the menus' dialogs: the quit question, the pause dialog, the new-deal
// choice, the settings and the themes, by kind.
std::vector<std::pair<DialogType, engine::Template>> MenuDialogTemplates(
    const art::Sprites& sprites);

}  // namespace klondike
