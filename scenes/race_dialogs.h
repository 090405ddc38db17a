#pragma once

#include "engine/core/world.h"

namespace klondike {

// The dialog of the competitor search: its message with the running dots, and cancel.
engine::Template WaitCompetitorTemplate();

// The result of a race the player won: the races won and lost, the links, done.
engine::Template WinDialogTemplate();

}  // namespace klondike
