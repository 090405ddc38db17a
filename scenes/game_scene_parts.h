#pragma once

// The pieces the game scene is assembled from; each fills part of the table canvas and
// wires what it makes into the controller.

#include "engine/core/world.h"

namespace art {
struct Sprites;
}

namespace klondike {

class Header;
class MainController;

// The table background the player chose, filling the canvas and following a new choice.
engine::Node& AddTableBackground(engine::Node& canvas, const art::Sprites& sprites);

// The regions with the four foundations, the seven columns, the stock, the waste, the
// stock's counter and the spawn point.
void BuildPiles(engine::Node& canvas, MainController& controller, const art::Sprites& sprites);

// The header strip with the status figures, and the menu bar.
void BuildBars(engine::Node& canvas, MainController& controller, const art::Sprites& sprites);

// The race bar in the header strip, in the status figures' place, and the competitor the
// controller starts once a race has been dealt.
void BuildRaceBar(engine::Node& strip, Header& header, MainController& controller,
                  const art::Sprites& sprites);

// The template every card of a deal is made from.
engine::Template CardTemplate(const art::Sprites& sprites);
// A hint's ghost of a card: a picture only, face up or face down.
engine::Template GhostCardTemplate(const art::Sprites& sprites, bool faceUp);

// The keyboard's focus and its markers, above the piles.
void BuildKeyboardFocus(engine::Node& canvas, MainController& controller,
                        const art::Sprites& sprites);

// The hint overlay above the piles, with its marker.
void BuildHintOverlay(engine::Node& canvas, MainController& controller,
                      const art::Sprites& sprites);

// The how-to-play guide over everything on the table canvas, hidden until asked for.
engine::Node& BuildGuide(engine::Node& canvas, const art::Sprites& sprites);

}  // namespace klondike
