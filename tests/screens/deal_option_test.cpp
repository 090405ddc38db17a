// Opening the game on a deal given from outside (the program's --deal): the deal is dealt at
// once, before any saved game, and recorded as the last deal; a text that is no deal is
// refused and nothing changes.
#include "framework/cutils.h"
#include "scenes/scenes.h"
#include "stats/utils.h"
#include "table/deal_controller.h"
#include "table/saved_game_progress.h"
#include "tests/screens/screens_fixture.h"

namespace klondike::testing {
namespace {

class DealOption : public ScreensTest {};

TEST_F(DealOption, OpensTheGameOnTheDealInsteadOfTheSavedGame) {
  // An unfinished game waits to be resumed.
  OpenHome();
  Play();
  Click("Menu/Pause");
  h.Frames(2);
  h.Pause();
  ASSERT_TRUE(prefs().HasKey(SavedGameProgress::SAVE_KEY));

  std::vector<int> deal(52);
  for (int i = 0; i < 52; ++i) deal[i] = 51 - i;
  const std::string text = CUtils::BuildStringFromCollection(deal, ' ');
  std::string problem;
  ASSERT_TRUE(OpenGameOnDeal(h.world(), text, true, problem)) << problem;
  h.Frames(2);
  ASSERT_EQ(h.world().CurrentScene(), kGameScene);
  ASSERT_TRUE(h.RunUntil([&] { return game().status == MainController::READY; }));
  EXPECT_EQ(game().stock->GetTopCardIndex(), deal[51]) << "the given deal, not the saved game";
  EXPECT_EQ(game().startStacks[0]->GetTopCardIndex(), deal[0]);
  EXPECT_EQ(prefs().GetString(DealController::LAST_DEAL_KEY), text);
  EXPECT_FALSE(DealController::IsWinnableLastDeal(h.world()));
  EXPECT_TRUE(Corvane::Utils::IsDraw3Mode(prefs()));
}

TEST_F(DealOption, RefusesATextThatIsNoDeal) {
  OpenHome();
  const std::string before = prefs().GetString(DealController::LAST_DEAL_KEY, "none");
  for (const char* text : {"", "1 2 3", "0 0 1", "x y z", "0  1"}) {
    std::string problem;
    EXPECT_FALSE(OpenGameOnDeal(h.world(), text, false, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
  h.Frames(2);
  EXPECT_EQ(h.world().CurrentScene(), kHomeScene);
  EXPECT_EQ(prefs().GetString(DealController::LAST_DEAL_KEY, "none"), before);
}

}  // namespace
}  // namespace klondike::testing
