// The header strip with the status figures, and the menu bar with its six buttons.
#include <algorithm>
#include <functional>
#include <string>

#include "art/art.h"
#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "scenes/game_scene_parts.h"
#include "screens/menu.h"
#include "stats/status_bar.h"
#include "table/main_controller.h"
#include "table/solve_menu.h"
#include "table/winnable_watch.h"

namespace klondike {
namespace {

constexpr float kHeaderHeight = 80;

// The picture fills its parent and takes its size from the layout, so it follows the parent when
// that is resized.
engine::Node& Picture(engine::Node& parent, const std::string& name, engine::SpriteId sprite) {
  engine::Node& n = ui::Fill(parent, name);
  engine::Image image;
  image.sprite = sprite;
  image.fitRect = true;
  n.visual = image;
  return n;
}

// One figure of the status bar: a small caption over its value. Returns the value label.
engine::Node& Figure(engine::Node& area, const std::string& caption, int i) {
  // Each figure takes a third of the area: figure 1 runs from 1/3 to 2/3 of the width. The float
  // divisor matters, as whole-number division would give 0 for the left edge of all three.
  engine::Node& cell = ui::Span(area, caption, {i / 3.f, 0}, {(i + 1) / 3.f, 1});
  ui::Text(cell, "Caption", caption, 20, ui::colors::kWhite, {0.5f, 0.5f}, {0, 16});
  return ui::Text(cell, "Value", "", 30, ui::colors::kWhite, {0.5f, 0.5f}, {0, -12}, 0, true);
}

// Button `i` of a bar of `count`, an icon over its label, calling `onClick`.
engine::Node& BarButton(engine::Node& bar, int i, int count, const std::string& label,
                        engine::SpriteId iconSprite, const art::Sprites& sprites,
                        std::function<void()> onClick) {
  // A float for the same reason: button 2 of 6 must run from 0.33 to 0.5 of the bar, not from 0 to
  // 0.
  const float c = static_cast<float>(count);
  // The label is also the node's name, by which BuildBars finds two of the buttons again. The
  // negative sizes leave the button 8 units narrower and 12 lower than its share of the bar.
  engine::Node& n = ui::Span(bar, label, {i / c, 0}, {(i + 1) / c, 1}, {-8, -12});
  engine::Image back;
  back.sprite = sprites.button;
  back.fitRect = true;
  n.visual = back;
  // The touch area has no size of its own; fitRect makes it follow the button's layout.
  n.hit = engine::HitArea{};
  n.hit->fitRect = true;
  n.Add<engine::Button>().onClick = std::move(onClick);
  engine::Node& icon = ui::Box(n, "Icon", {0.5f, 0.5f}, {0, 12}, {48, 48});
  engine::Image picture;
  picture.sprite = iconSprite;
  picture.fitRect = true;
  icon.visual = picture;
  ui::Text(n, "Label", label, 19, ui::colors::kWhite, {0.5f, 0}, {0, 16});
  return n;
}

// The bar that controls a solution replay, where the menu bar is while it runs.
engine::Node& BuildSolveBar(engine::Node& canvas, const art::Sprites& sprites) {
  engine::Node& bar = canvas.world().CreateNode("SolveMenu", &canvas);
  bar.rect = engine::RectLayout{};
  Picture(bar, "Background", sprites.statusStrip);
  SolveMenu& menu = bar.Add<SolveMenu>();
  // The buttons keep a handle, not a reference, so a click that comes after the menu is gone does
  // nothing.
  auto handle = menu.HandleAs<SolveMenu>();
  // Play and pause share the second place: one of the two shows.
  const char* labels[3] = {"Stop", "Play", "Pause"};
  engine::Node* buttons[3];
  // `i` is both the place in the labels and icons and the index given to OnClick, so these orders
  // must agree. std::min maps 0, 1, 2 to the places 0, 1, 1, which puts Pause on top of Play.
  for (int i = 0; i < 3; ++i)
    buttons[i] = &BarButton(bar, std::min(i, 1), 2, labels[i], sprites.solutionIcons[i], sprites,
                            [handle, i] {
                              if (SolveMenu* m = handle.Get()) m->OnClick(i);
                            });
  menu.playBtn = buttons[SolveMenu::PLAY]->handle();
  menu.pauseBtn = buttons[SolveMenu::PAUSE]->handle();
  // Has to follow the two handles above, through which the menu reaches its play and pause
  // buttons.
  menu.UpdateButtons(false);
  bar.SetActive(false);
  return bar;
}

}  // namespace

// Builds the header strip first, then the menu bar and the solve bar, and at the end gives the
// controller its handles to them. The header also gets handles to the status area, the menu bar
// and the solve bar, which take turns with other content on the screen.
void BuildBars(engine::Node& canvas, MainController& controller, const art::Sprites& sprites) {
  engine::World& world = canvas.world();

  engine::Node& strip = ui::Span(canvas, "Header", {0, 1}, {1, 1}, {0, kHeaderHeight});
  Header& header = strip.Add<Header>();
  header.background = Picture(strip, "Background", sprites.headerStrip).handle();

  engine::Node& area = ui::Fill(strip, "StatusBar");
  StatusBar& bar = area.Add<StatusBar>();
  bar.timeText = Figure(area, "Time", 0).handle();
  bar.moveText = Figure(area, "Moves", 1).handle();
  bar.scoreText = Figure(area, "Score", 2).handle();
  WinnableWatch& watch = area.Add<WinnableWatch>();
  // Centred 30 units in from the right edge, so the 36 unit wide mark ends 12 units short of it.
  // It starts hidden, and the watch gets its handle and the four pictures to show in it.
  engine::Node& mark = ui::Box(area, "WinnableMark", {1, 0.5f}, {-30, 0}, {36, 36});
  engine::Image markImage;
  markImage.fitRect = true;
  mark.visual = markImage;
  mark.SetActive(false);
  watch.markNode = mark.handle();
  for (int i = 0; i < 4; ++i) watch.marks[i] = sprites.winnableMarks[i];
  header.statusArea = area.handle();
  BuildRaceBar(strip, header, controller, sprites);

  engine::Node& menuNode = world.CreateNode("Menu", &canvas);
  menuNode.rect = engine::RectLayout{};
  Picture(menuNode, "Background", sprites.statusStrip);
  Menu& menu = menuNode.Add<Menu>();
  auto handle = menu.HandleAs<Menu>();
  const char* labels[6] = {"Hint", "New", "Undo", "Pause", "Solve", "Help"};
  // The position in `labels` is the index that Menu::OnClick receives and also picks the icon, so
  // a button can't be moved in one list alone.
  for (int i = 0; i < 6; ++i)
    menu.buttons.push_back(
        BarButton(menuNode, i, 6, labels[i], sprites.menuIcons[i], sprites, [handle, i] {
          if (Menu* m = handle.Get()) m->OnClick(i);
        }).handle());
  header.menuBar = menuNode.handle();
  engine::Node& solveBar = BuildSolveBar(canvas, sprites);
  header.solveBar = solveBar.handle();
  // The same node goes to the header and to the controller; it was left inactive by BuildSolveBar.
  controller.solveMenu = solveBar.handle();

  controller.header = header.HandleAs<Header>();
  controller.statusBar = bar.HandleAs<StatusBar>();
  controller.menu = menuNode.handle();
  // Looked up by node name, which is the button's label: changing "New" or "Solve" in `labels`
  // means changing it here too.
  controller.newDealBtn = menuNode.Find("New")->handle();
  controller.howToWinBtn = menuNode.Find("Solve")->handle();
}

}  // namespace klondike
