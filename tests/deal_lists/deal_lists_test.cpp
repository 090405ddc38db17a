// The shipped lists of winnable deals: every line is a deal, and the game's own solution
// replay, asked for as the player asks for it and played at 60 frames a second, wins them.
// The hard lists hold deals that the game's own player loses: their replay is the solver's.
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
  const char* list;
  bool draw3;
  bool hard;
  int first;  // every 250th line from here is replayed
};

class ShippedList : public ::testing::TestWithParam<Sample> {};

TEST_P(ShippedList, HoldsAThousandDealsThatTheReplayWins) {
  const Sample sample = GetParam();
  AutoPlayer player(1.f / 60);
  const auto deals = ReadList(player.harness().world(), std::string("Deal/") + sample.list);
  ASSERT_GE(deals.size(), 1001u) << "a thousand deals and the spare last line";
  for (const auto& deal : deals) ASSERT_TRUE(DealController::IsCompleteDeal(deal));
  for (std::size_t line = sample.first; line < deals.size(); line += 250) {
    const AutoPlayer::Result result =
        player.Play(deals[line], sample.draw3, AutoPlayer::Player::AskedReplay);
    EXPECT_TRUE(result.won) << "line " << line + 1;
    EXPECT_EQ(player.game().playMode, MainController::AUTO_MODE);
    if (sample.hard)
      EXPECT_FALSE(player.Play(deals[line], sample.draw3, AutoPlayer::Player::OwnPlayer).won)
          << "line " << line + 1 << " is won by the game's own player";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShippedList,
    ::testing::Values(Sample{"draw1", false, false, 0}, Sample{"draw1", false, false, 125},
                      Sample{"draw3", true, false, 0}, Sample{"draw3", true, false, 125},
                      Sample{"hard1", false, true, 60}, Sample{"hard3", true, true, 190}),
    [](const auto& info) {
      return std::string(info.param.list) + "From" + std::to_string(info.param.first);
    });

}  // namespace
}  // namespace klondike
