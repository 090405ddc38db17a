// The header strip with the status figures, and the menu bar with its six buttons.
#include <string>

#include "art/art.h"
#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "scenes/game_scene_parts.h"
#include "screens/menu.h"
#include "stats/status_bar.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

constexpr float kHeaderHeight = 80;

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
  engine::Node& cell = ui::Span(area, caption, {i / 3.f, 0}, {(i + 1) / 3.f, 1});
  ui::Text(cell, "Caption", caption, 20, ui::colors::kWhite, {0.5f, 0.5f}, {0, 16});
  return ui::Text(cell, "Value", "", 30, ui::colors::kWhite, {0.5f, 0.5f}, {0, -12}, 0, true);
}

void MenuButton(engine::Node& bar, Menu& menu, int i, const std::string& label,
                const art::Sprites& sprites) {
  engine::Node& n = ui::Span(bar, label, {i / 6.f, 0}, {(i + 1) / 6.f, 1}, {-8, -12});
  engine::Image back;
  back.sprite = sprites.button;
  back.fitRect = true;
  n.visual = back;
  n.hit = engine::HitArea{};
  n.hit->fitRect = true;
  auto handle = menu.HandleAs<Menu>();
  n.Add<engine::Button>().onClick = [handle, i] {
    if (Menu* m = handle.Get()) m->OnClick(i);
  };
  engine::Node& icon = ui::Box(n, "Icon", {0.5f, 0.5f}, {0, 12}, {48, 48});
  engine::Image picture;
  picture.sprite = sprites.menuIcons[i];
  picture.fitRect = true;
  icon.visual = picture;
  ui::Text(n, "Label", label, 19, ui::colors::kWhite, {0.5f, 0}, {0, 16});
}

}  // namespace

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
  header.statusArea = area.handle();

  engine::Node& menuNode = world.CreateNode("Menu", &canvas);
  menuNode.rect = engine::RectLayout{};
  Picture(menuNode, "Background", sprites.statusStrip);
  Menu& menu = menuNode.Add<Menu>();
  const char* labels[6] = {"Hint", "New", "Undo", "Pause", "Solve", "Help"};
  for (int i = 0; i < 6; ++i) MenuButton(menuNode, menu, i, labels[i], sprites);
  header.menuBar = menuNode.handle();

  controller.header = header.HandleAs<Header>();
  controller.statusBar = bar.HandleAs<StatusBar>();
  controller.menu = menuNode.handle();
  controller.newDealBtn = menuNode.Find("New")->handle();
}

}  // namespace klondike
