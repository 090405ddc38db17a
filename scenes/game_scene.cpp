// Scene 1, the game: the table canvas with its background, piles, layers and bars, and
// the controller that runs it.
#include <algorithm>

#include "art/art.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "framework/ui.h"
#include "scenes/game_dialogs.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_dialogs.h"
#include "scenes/scenes.h"
#include "table/main_controller.h"

namespace klondike {

engine::Node& AddTableBackground(engine::Node& canvas, const art::Sprites& sprites) {
  engine::SpriteId sprite = engine::kNoSprite;
  if (!sprites.backgrounds.empty()) {
    const engine::World& world = canvas.world();
    int chosen = world.HasPrefs() ? world.prefs().GetInt("background_pref", 0) : 0;
    if (chosen < 0 || chosen >= static_cast<int>(sprites.backgrounds.size())) chosen = 0;
    sprite = sprites.backgrounds[chosen];
  }
  return ui::Picture(ui::Fill(canvas, "Background"), sprite);
}

void BuildGameScene(engine::World& world) {
  const art::Sprites& sprites = art::RegisterSprites(world);
  engine::Node& canvas = world.CreateCanvas("GameCanvas");
  AddTableBackground(canvas, sprites);
  AddMenuDialogs(world);

  engine::Node& controllerNode = world.CreateNode("GameController");
  MainController& controller = controllerNode.Add<MainController>();
  controller.canvasRect = canvas.handle();
  controller.cardBase = CardTemplate(sprites);

  AddGameDialogs(world);
  BuildPiles(canvas, controller, sprites);
  BuildHintOverlay(canvas, controller, sprites);
  BuildKeyboardFocus(canvas, controller, sprites);
  // While shown it takes every touch meant for the table; the bars above it, drawn later,
  // stay within reach.
  engine::Node& blocker = ui::Fill(canvas, "PreventClick");
  blocker.hit = engine::HitArea{};
  blocker.hit->fitRect = true;
  blocker.SetActive(false);
  controller.preventClick = blocker.handle();
  BuildBars(canvas, controller, sprites);

  // Kept hidden by the controller; what it would do is not decided.
  engine::Node& solve = ui::Box(canvas, "SolveButton", {1, 0}, {-60, 200}, {100, 100});
  controller.solveBtn = solve.handle();
  solve.SetActive(false);
}

void RegisterScenes(engine::World& world) {
  world.RegisterScene(kHomeScene, BuildHomeScene);
  world.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace klondike
