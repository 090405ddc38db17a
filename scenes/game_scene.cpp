// Scene 1, the game: the table canvas with its background, piles, layers and bars, and
// the controller that runs it.
#include "art/art.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "framework/ui.h"
#include "scenes/game_dialogs.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scenes.h"
#include "screens/guide.h"
#include "screens/menu.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"

namespace klondike {

void BuildGameScene(engine::World& world) {
  const art::Sprites& sprites = art::RegisterSprites(world);
  engine::Node& canvas = world.CreateCanvas("GameCanvas");
  AddTableBackground(canvas, sprites);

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
  engine::Node& guide = BuildGuide(canvas, sprites);
  controller.cover = guide.handle();
  controller.closeCover = [g = guide.GetHandle<Guide>()] {
    if (Guide* open = g.Get()) open->OnCloseClick();
  };
  if (engine::Node* bar = controller.menu.Get())
    if (auto* menu = bar->Get<Menu>()) menu->guideContent = guide.handle();

  // Kept hidden by the controller; what it would do is not decided.
  engine::Node& solve = ui::Box(canvas, "SolveButton", {1, 0}, {-60, 200}, {100, 100});
  controller.solveBtn = solve.handle();
  solve.SetActive(false);
}

void RegisterScenes(engine::World& world) {
  world.RegisterScene(kHomeScene, BuildHomeScene);
  world.RegisterScene(kGameScene, BuildGameScene);
}

bool OpenGameOnDeal(engine::World& world, const std::string& text, bool draw3,
                    std::string& problem) {
  const auto deal = DealController::ParseDeal(text, problem);
  if (!deal) return false;
  DealController::RecordGivenDeal(world, *deal, draw3);
  world.prefs().SetInt("draw_mode", draw3 ? 1 : 0);
  MainController::dealLastDealOnStart = true;
  world.LoadScene(kGameScene);
  return true;
}

}  // namespace klondike
