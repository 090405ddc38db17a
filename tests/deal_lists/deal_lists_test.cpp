// The shipped lists of winnable deals: every line is a deal, and the game's own solution
// replay, asked for as the player asks for it and played at 60 frames a second, wins them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/cutils.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"
#include "tools/deal_lists/auto_player.h"

namespace klondike {
namespace {

std::vector<std::vector<int>> ReadList(engine::World& world, const std::string& name) {
  const auto text = world.resources().ReadText(name);
  std::vector<std::vector<int>> deals;
  if (!text) return deals;
  for (const std::string& line : CUtils::SeparateLines(*text))
    deals.push_back(CUtils::BuildListFromString<int>(line, ' '));
  return deals;
}

struct Sample {
  bool draw3;
  int first;  // every 250th line from here is replayed
};

class ShippedList : public ::testing::TestWithParam<Sample> {};

TEST_P(ShippedList, HoldsAThousandDealsThatTheReplayWins) {
  const Sample sample = GetParam();
  AutoPlayer player(1.f / 60);
  const auto deals = ReadList(player.harness().world(), sample.draw3 ? "Deal/draw3" : "Deal/draw1");
  ASSERT_GE(deals.size(), 1001u) << "a thousand deals and the spare last line";
  for (const auto& deal : deals) ASSERT_TRUE(DealController::IsCompleteDeal(deal));
  for (std::size_t line = sample.first; line < deals.size(); line += 250) {
    const AutoPlayer::Result result =
        player.Play(deals[line], sample.draw3, AutoPlayer::Player::AskedReplay);
    EXPECT_TRUE(result.won) << "line " << line + 1;
    EXPECT_EQ(player.game().playMode, MainController::AUTO_MODE);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ShippedList,
                         ::testing::Values(Sample{false, 0}, Sample{false, 125}, Sample{true, 0},
                                           Sample{true, 125}),
                         [](const auto& info) {
                           return std::string(info.param.draw3 ? "Draw3" : "Draw1") + "From" +
                                  std::to_string(info.param.first);
                         });

}  // namespace
}  // namespace klondike
