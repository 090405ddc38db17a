// The piles of the table, in their regions. The controller places and sizes the regions
// for the screen; inside them every pile takes one slot, so the piles follow.
#include <string>

#include "art/art.h"
#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "scenes/game_scene_parts.h"
#include "table/hint_stack.h"
#include "table/keyboard_play.h"
#include "table/main_controller.h"
#include "table/pile_ids.h"

namespace klondike {
namespace {

// A rectangle spanning slot `i` of `count` across its region, the pile at its centre.
engine::Node& Slot(engine::Node& region, const std::string& name, int i, int count) {
  const float c = static_cast<float>(count);
  return ui::Span(region, name, {i / c, 0}, {(i + 1) / c, 1});
}

// The outline that marks a pile's place: the card's own size inside its slot, drawn
// under the pile's cards.
engine::Node& Outline(engine::Node& pile, engine::SpriteId sprite) {
  engine::Node& n = ui::Span(pile, "outline", {0.025f, 0.025f}, {0.975f, 0.975f});
  engine::Image image;
  image.sprite = sprite;
  image.fitRect = true;
  n.visual = image;
  return n;
}

engine::Node& Region(engine::Node& canvas, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 pivot) {
  return ui::Box(canvas, name, anchor, {0, 0}, {0, 0}, pivot);
}

}  // namespace

void BuildPiles(engine::Node& canvas, MainController& controller, const art::Sprites& sprites) {
  engine::World& world = canvas.world();

  // Foundations left to right: spades, clubs, diamonds, hearts.
  engine::Node& aceRegion = Region(canvas, "AceRegion", {0, 1}, {0, 1});
  for (int i = 0; i < 4; ++i) {
    engine::Node& pile = Slot(aceRegion, "Foundation" + std::to_string(i), i, 4);
    Outline(pile, sprites.foundation[i]);
    AceStack& foundation = pile.Add<AceStack>();
    foundation.cardType =
        static_cast<Card::CardType>(piles::FoundationSuit(piles::kFirstFoundation + i));
    foundation.effect = art::LandingEffect();
    foundation.effectLayer = canvas.handle();
    controller.aceStacks.push_back(foundation.HandleAs<AceStack>());
  }

  engine::Node& startRegion = Region(canvas, "StartRegion", {0, 1}, {0, 1});
  for (int i = 0; i < 7; ++i) {
    engine::Node& pile = Slot(startRegion, "Column" + std::to_string(i), i, 7);
    Outline(pile, sprites.emptyColumn);
    controller.startStacks.push_back(pile.Add<CardStack>().HandleAs<CardStack>());
  }

  // The stock in the top-right corner; the waste fans out to its left.
  engine::Node& stockRegion = Region(canvas, "StockRegion", {1, 1}, {1, 1});
  engine::Node& stockNode = ui::Fill(stockRegion, "Stock");
  Stock& stock = stockNode.Add<Stock>();
  // The stock's own tap area, under its cards: reached only once the stock is empty.
  engine::Node& recycle = Outline(stockNode, sprites.stockRecycle);
  recycle.hit = engine::HitArea{};
  recycle.hit->fitRect = true;
  auto stockHandle = stock.HandleAs<Stock>();
  recycle.Add<engine::Button>().onClick = [stockHandle] {
    if (Stock* s = stockHandle.Get()) s->HideAllCards();
  };

  engine::Node& wasteNode = world.CreateNode("Waste", &stockRegion);
  wasteNode.rect = engine::RectLayout{};
  wasteNode.rect->sizeDelta = {0, 0};
  ShownUpStock& waste = wasteNode.Add<ShownUpStock>();

  // Over the stock card's top-right corner, kept inside the screen edge.
  engine::Node& counter = ui::Box(stockRegion, "Counter", {1, 1}, {-20, -12}, {46, 46});
  engine::Image badge;
  badge.sprite = sprites.counterBadge;
  badge.fitRect = true;
  counter.visual = badge;
  engine::Node& counterText =
      ui::Text(counter, "Number", "", 24, ui::colors::kWhite, {0.5f, 0.5f}, {0, 0}, 0, true);
  counter.SetActive(false);

  engine::Node& spawn = ui::Fill(stockRegion, "SpawnRegion");

  stock.number = counter.handle();
  stock.numberText = counterText.handle();
  stock.shownUpStock = waste.HandleAs<ShownUpStock>();
  controller.stock = stockHandle;
  controller.shownUpStock = waste.HandleAs<ShownUpStock>();
  controller.aceRegion = aceRegion.handle();
  controller.startRegion = startRegion.handle();
  controller.stockRegion = stockRegion.handle();
  controller.spawnRegion = spawn.handle();

  // Cards on their way back from the waste, then everything lifted or flying.
  engine::Node& middle = world.CreateNode("MiddleLayer", &canvas);
  stock.middleLayer = middle.handle();
  controller.aboveLayer = world.CreateNode("AboveLayer", &canvas).handle();
}

void BuildHintOverlay(engine::Node& canvas, MainController& controller,
                      const art::Sprites& sprites) {
  engine::World& world = canvas.world();
  engine::Node& overlay = world.CreateNode("HintOverlay", &canvas);
  engine::Node& marker = world.CreateNode("Marker", &overlay);
  engine::Image glow;
  glow.sprite = sprites.hintMarker;
  glow.size = {art::kHintMarkerWidth, art::kHintMarkerHeight};
  marker.visual = glow;
  marker.SetActive(false);
  HintStack& hint = overlay.Add<HintStack>();
  hint.cardBase = GhostCardTemplate(sprites, false);
  hint.shownCardBase = GhostCardTemplate(sprites, true);
  hint.background = marker.handle();
  controller.hintStack = hint.HandleAs<HintStack>();
}

void BuildKeyboardFocus(engine::Node& canvas, MainController& controller,
                        const art::Sprites& sprites) {
  engine::World& world = canvas.world();
  engine::Node& holder = world.CreateNode("Keyboard", &canvas);
  auto marker = [&](const char* name, engine::SpriteId sprite) -> engine::Node& {
    engine::Node& n = world.CreateNode(name, &holder);
    engine::Image frame;
    frame.sprite = sprite;
    frame.size = {art::kHintMarkerWidth, art::kHintMarkerHeight};
    n.visual = frame;
    n.SetActive(false);
    return n;
  };
  KeyboardPlay& keys = holder.Add<KeyboardPlay>();
  keys.game = controller.HandleAs<MainController>();
  keys.focusMarker = marker("Focus", sprites.focusFrame).handle();
  keys.heldMarker = marker("Held", sprites.heldFrame).handle();
}

}  // namespace klondike
