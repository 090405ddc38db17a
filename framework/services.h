#pragma once

#include "engine/core/world.h"

namespace klondike {

// The persistent services object: the dialog manager with its overlay and generic dialog
// templates, the toast, the sound and the music, on a canvas drawn above every scene.
engine::Template ServicesTemplate();

// Creates the services object once (the first scene controller calls it); later calls
// find it already there.
void EnsureServices(engine::World& world);

// Sorting order of the services canvas: above any scene's canvases.
inline constexpr int kServicesSortingOrder = 100;

}  // namespace klondike
