// Scene 0, the home screen: the emblem and title over the table, the big PLAY button and
// the row of smaller ones, the controller that answers them and the quit question.
#include <string>

#include "art/art.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "scenes/game_dialogs.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scenes.h"
#include "screens/first_scene_controller.h"
#include "screens/home_controller.h"
#include "screens/quit_game.h"

namespace klondike {
namespace {

// Everything sits in one column around the middle of the canvas, 700 units tall, so it
// fits the 720 units a landscape canvas has and stays together on a tall portrait one.
constexpr engine::Vec2 kColumn{720, 700};
constexpr engine::Vec2 kPlaySize{440, 116};
constexpr engine::Vec2 kSmallSize{212, 96};
constexpr engine::Color kSmallColor = engine::Color::Rgb(12, 40, 26, 0.62f);

// Positions count from the parent's middle, with y upwards, for the column's own pictures and for
// the icons inside the buttons alike.
engine::Node& Picture(engine::Node& parent, const std::string& name, engine::SpriteId sprite,
                      engine::Vec2 position, engine::Vec2 size) {
  return ui::Picture(ui::Box(parent, name, {0.5f, 0.5f}, position, size), sprite);
}

// Ties a node to one of the controller's button indices. The click goes through a handle, so it
// does nothing once the controller is gone. The inner call needs its `ui::` prefix, as this
// function hides the name.
void Clickable(engine::Node& n, engine::Handle<HomeController> home, int index) {
  ui::Clickable(n, [home, index] {
    if (HomeController* h = home.Get()) h->OnClick(index);
  });
}

void PlayButton(engine::Node& column, engine::Handle<HomeController> home,
                const art::Sprites& sprites) {
  engine::Node& n = Picture(column, "Play", sprites.button, {0, -40}, kPlaySize);
  Clickable(n, home, HomeController::PLAY);
  // The index that is sent on a click also picks the icon, so homeIcons must be in the order of
  // the controller's constants.
  Picture(n, "Icon", sprites.homeIcons[HomeController::PLAY], {-110, 4}, {54, 54});
  ui::Text(n, "Label", "Play", 50, ui::colors::kWhite, {0.5f, 0.5f}, {24, 4}, 0, true);
}

// Unlike the play button it is drawn as a rounded, half-transparent panel with a thin light
// border, not with the button sprite. The label doubles as the node's name.
void SmallButton(engine::Node& column, engine::Handle<HomeController> home,
                 const art::Sprites& sprites, int index, const std::string& label,
                 engine::Vec2 position) {
  engine::Node& n = ui::Box(column, label, {0.5f, 0.5f}, position, kSmallSize);
  engine::Panel look;
  look.fitRect = true;
  look.radius = 26;
  look.color = kSmallColor;
  look.borderWidth = 2;
  look.borderColor = engine::Color::Rgb(255, 255, 255, 0.28f);
  n.visual = look;
  Clickable(n, home, index);
  // Within the button's height of 96 the icon sits 16 above the middle and the label 27 below it.
  Picture(n, "Icon", sprites.homeIcons[index], {0, 16}, {42, 42});
  ui::Text(n, "Label", label, 23, ui::colors::kWhite, {0.5f, 0.5f}, {0, -27});
}

}  // namespace

// The controller's node comes before the column because the buttons need the controller's handle
// when they are made.
void BuildHomeScene(engine::World& world) {
  const art::Sprites& sprites = art::RegisterSprites(world);
  engine::Node& canvas = world.CreateCanvas("HomeCanvas");
  AddTableBackground(canvas, sprites);

  engine::Node& controllerNode = world.CreateNode("HomeController");
  HomeController& home = controllerNode.Add<HomeController>();
  controllerNode.Add<FirstSceneController>();
  controllerNode.Add<QuitGame>();
  // The search sits on the controller's own node, so both go when the home scene is left.
  home.search = controllerNode.Add<CompetitorSearch>().HandleAs<CompetitorSearch>();
  AddGameDialogs(world);
  const auto handle = home.HandleAs<HomeController>();

  engine::Node& column = ui::Box(canvas, "Column", {0.5f, 0.5f}, {0, 0}, kColumn);
  // The emblem's top edge is at 240 + 109 = 349, just inside the column's upper limit of 350.
  Picture(column, "Emblem", sprites.homeEmblem, {0, 240}, {400, 218});
  ui::Text(column, "Title", "Klondike", 88, ui::colors::kWhite, {0.5f, 0.5f}, {0, 104}, 0, true);
  ui::Text(column, "Subtitle", "Solitaire", 34, engine::Color::Rgb(246, 214, 130), {0.5f, 0.5f},
           {0, 42});
  PlayButton(column, handle, sprites);
  // Buttons are 212 wide and 96 high, so steps of 228 across and 112 down leave gaps of 16 both
  // ways. The lower row ends at -282 - 48 = -330, within the column's limit of -350.
  const float row1 = -170, row2 = -282, left = -228, right = 228;
  SmallButton(column, handle, sprites, HomeController::SETTINGS, "Settings", {left, row1});
  SmallButton(column, handle, sprites, HomeController::THEME, "Theme", {0, row1});
  SmallButton(column, handle, sprites, HomeController::LEADERBOARD, "Leaderboard", {right, row1});
  // Two buttons at -114 and 114 are again 228 apart, which centres the shorter row under the three
  // above.
  SmallButton(column, handle, sprites, HomeController::MULTIPLAYER, "Multiplayer", {-114, row2});
  SmallButton(column, handle, sprites, HomeController::RATE, "Rate", {114, row2});
}

}  // namespace klondike
