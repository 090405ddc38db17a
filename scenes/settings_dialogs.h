#pragma once

#include "engine/core/world.h"

namespace art {
struct Sprites;
}

namespace klondike {

// The settings dialog: music and sound switches and the draw mode.
engine::Template SettingsDialogTemplate(const art::Sprites& sprites);
// The theme dialog: a small card of each face theme and each back, a tile of each table.
engine::Template ThemeDialogTemplate(const art::Sprites& sprites);

}  // namespace klondike
