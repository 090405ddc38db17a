/*
 * Builds the canvas-filling node whose image starts without a picture; BackgroundChanger finds
 * that image on the same node and sets its sprite on starting.
 */
#include "art/art.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "scenes/game_scene_parts.h"
#include "screens/background_changer.h"

namespace klondike {

engine::Node& AddTableBackground(engine::Node& canvas, const art::Sprites& sprites) {
  engine::Node& background = ui::Fill(canvas, "Background");
  engine::Image picture;
  picture.fitRect = true;
  background.visual = picture;
  background.Add<BackgroundChanger>().backgrounds = sprites.backgrounds;
  return background;
}

}  // namespace klondike
