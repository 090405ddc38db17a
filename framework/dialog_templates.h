#pragma once

#include <string>

#include "engine/core/world.h"

namespace klondike {

class Dialog;
class ResultDialog;
class YesNoDialog;

// The common frame of a dialog: a rounded panel in the middle of the screen with its pop-in
// animation and optional title and message labels, on a root that fills the canvas.
// Returns the panel, for the caller to add its buttons and content.
engine::Node& DialogFrame(engine::Node& root, Dialog& dialog, engine::Vec2 size);
// The same frame with its title set and no message, for a dialog whose own content says
// what it is.
engine::Node& TitledFrame(engine::Node& root, Dialog& dialog, engine::Vec2 size,
                          const std::string& title);

// The foot of a result dialog's panel: its three link buttons over its done button.
void AddResultButtons(engine::Node& panel, ResultDialog& dialog);

// The yes and no buttons along the bottom of a question's panel, wired to the dialog.
void AddYesNoButtons(engine::Node& panel, YesNoDialog& dialog, const std::string& yes = "Yes",
                     const std::string& no = "No");

engine::Template OkDialogTemplate();
engine::Template YesNoDialogTemplate();

}  // namespace klondike
