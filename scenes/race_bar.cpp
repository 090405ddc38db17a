// The race bar, in the place of the status figures in the header strip: the player's
// progress, the race clock and the competitor's progress with its name. And the
// competitor itself, which the controller starts when a race has been dealt.
#include <string>

#include "art/art.h"
#include "engine/core/node.h"
#include "framework/ui.h"
#include "race/bot_manager.h"
#include "race/clock_text_rise.h"
#include "race/multiplayer_bar.h"
#include "scenes/game_scene_parts.h"
#include "table/header.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

constexpr float kSideWidth = 0.37f;  // of the bar, for each side's progress
constexpr float kTrackHeight = 22;
constexpr float kFillInset = 3;

struct Side {
  engine::Node* caption;
  engine::Node* fill;
};

// One side's caption over its track; the fill grows from the track's left end.
Side BuildSide(engine::Node& bar, const std::string& name, engine::Vec2 anchorMin,
               engine::Vec2 anchorMax, const std::string& caption, engine::SpriteId fillSprite,
               const art::Sprites& sprites) {
  engine::Node& cell = ui::Span(bar, name, anchorMin, anchorMax, {-24, 0});
  engine::Node& label =
      ui::Text(cell, "Caption", caption, 21, ui::colors::kWhite, {0.5f, 0.5f}, {0, 15}, 0, true);
  engine::Node& track = ui::Span(cell, "Track", {0, 0.5f}, {1, 0.5f}, {0, kTrackHeight});
  track.rect->anchoredPosition = {0, -14};
  ui::Picture(track, sprites.progressTrack);
  engine::Node& fill = ui::Span(track, "Fill", {0, 0}, {1, 1}, {-2 * kFillInset, -2 * kFillInset});
  fill.rect->pivot = {0, 0.5f};
  fill.rect->anchoredPosition = {kFillInset, 0};
  ui::Picture(fill, fillSprite);
  return {&label, &fill};
}

}  // namespace

void BuildRaceBar(engine::Node& strip, Header& header, MainController& controller,
                  const art::Sprites& sprites) {
  engine::Node& area = ui::Fill(strip, "RaceBar");
  MultiplayerBar& bar = area.Add<MultiplayerBar>();
  const Side mine = BuildSide(area, "Player", {0, 0}, {kSideWidth, 1}, "You",
                              sprites.progressFillPlayer, sprites);
  const Side theirs = BuildSide(area, "Competitor", {1 - kSideWidth, 0}, {1, 1}, "",
                                sprites.progressFillCompetitor, sprites);
  bar.leftProgress = mine.fill->handle();
  bar.rightProgress = theirs.fill->handle();
  bar.rightName = theirs.caption->handle();

  ui::Text(area, "ClockCaption", "RACE", 17, ui::colors::kWhite, {0.5f, 0.5f}, {0, 20});
  engine::Node& clockText =
      ui::Text(area, "Clock", "", 34, ui::colors::kWhite, {0.5f, 0.5f}, {0, -10}, 0, true);
  ClockTextRise& clock = clockText.Add<ClockTextRise>();

  header.raceArea = area.handle();
  controller.multiplayerBar = bar.HandleAs<RaceBar>();
  controller.multiplayerTimer = clock.HandleAs<RaceClock>();

  engine::Node& botNode = strip.world().CreateNode("Competitor");
  auto bot = botNode.Add<BotManager>().HandleAs<BotManager>();
  controller.onRaceBegin = [bot] {
    if (BotManager* b = bot.Get()) b->Begin();
  };
}

}  // namespace klondike
