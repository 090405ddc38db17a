// A race as it is played: its start once the deal lies, the player's progress through
// moves and undos, both sides finishing in the same second, quitting, and the watch on
// the connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "race/win_dialog.h"
#include "stats/status_bar.h"
#include "table/deal_controller.h"
#include "table/game_state.h"
#include "table/saved_game_progress.h"
#include "tests/race/race_fixture.h"

namespace klondike::testing {
namespace {

TEST_F(RaceTest, TheRaceBeginsWhenItsDealLies) {
  const std::string lastDeal = DealText(DealWith({}));
  prefs().SetString(DealController::LAST_DEAL_KEY, lastDeal);
  prefs().SetInt(DealController::LAST_DEAL_WINNABLE_KEY, 1);
  GameState::isMultiplayerFinished = true;  // as the last race left it
  EnterRace();
  ASSERT_EQ(game().status, MainController::SHARING);
  EXPECT_TRUE(game().multiplayerBar->node().ActiveInHierarchy());
  EXPECT_FALSE(game().statusBar->node().ActiveInHierarchy());
  // No new deal and no replayed solution in a race; the other four buttons close up.
  EXPECT_FALSE(game().newDealBtn->ActiveSelf());
  EXPECT_FALSE(game().howToWinBtn->ActiveSelf());
  std::vector<std::pair<std::string, float>> buttons;
  for (auto& b : game().menu->children())
    if (b->hit && b->ActiveSelf()) buttons.emplace_back(b->name, b->rect->anchorMin.x);
  EXPECT_EQ(buttons, (std::vector<std::pair<std::string, float>>{
                         {"Hint", 0.f}, {"Undo", 0.25f}, {"Pause", 0.5f}, {"Help", 0.75f}}));

  // While it is dealt the race is on already, but nothing of it runs yet.
  EXPECT_FALSE(Clock().isRunning);
  EXPECT_EQ(LabelText(&Clock().node()), "00:00");
  EXPECT_EQ(Bot().totalTime, 0);
  bool left = false;
  EXPECT_FALSE(game().CheckGotoMenu([&] { left = true; }));
  EXPECT_EQ(Question(), "You're playing online, you will lose if you quit. Are you sure ?");
  Answer(false);
  EXPECT_FALSE(left);
  EXPECT_FALSE(Dialogs().IsDialogShowing());
  // The game's replay of a solution would start the race a second time.
  game().StartHowToWin();
  EXPECT_FALSE(Dialogs().IsDialogShowing());

  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  raceStart = h.world().time().time;
  EXPECT_TRUE(Clock().isRunning);
  EXPECT_GE(Bot().totalTime, 180);
  EXPECT_LE(Bot().totalTime, 299);
  const std::string name = LabelText(Bar().rightName.Get());
  EXPECT_TRUE(name.size() == 10 && name.starts_with("player") &&
              std::all_of(name.begin() + 6, name.end(), ::isdigit))
      << name;
  EXPECT_EQ(Bar().leftProgress->Scale().x, 0);
  EXPECT_EQ(Bar().rightProgress->Scale().x, 0);
  // Nor do their keys open a new deal or the solution.
  for (engine::Key key : {engine::Key::F2, engine::Key::A}) {
    h.Key(key);
    Step();
    EXPECT_FALSE(Dialogs().IsDialogShowing()) << static_cast<int>(key);
  }
  RunToRaceTime(1);
  EXPECT_EQ(LabelText(&Clock().node()), "00:01");
  // The race's deal is not the player's last deal: Replay still deals that one.
  EXPECT_EQ(prefs().GetString(DealController::LAST_DEAL_KEY, ""), lastDeal);
  EXPECT_EQ(prefs().GetInt(DealController::LAST_DEAL_WINNABLE_KEY, 0), 1);
}

TEST_F(RaceTest, ThePlayersProgressIsTheCardsOnTheFoundationsAfterEveryMoveAndUndo) {
  constexpr int kQueenOfSpades = 11, kKingOfSpades = 12, kKingOfDiamonds = 2 * 13 + 12,
                kQueenOfHearts = 3 * 13 + 11, kKingOfHearts = 3 * 13 + 12;
  OpenRace();
  Arrangement a;
  a.foundations[0] = 11;  // spades to the jack, diamonds and hearts to the queen
  a.foundations[1] = 13;
  a.foundations[2] = a.foundations[3] = 12;
  a.up[0] = {kKingOfSpades};
  a.up[1] = {kQueenOfSpades};
  a.up[2] = {kKingOfHearts};
  Arrange(a);  // the king of diamonds alone on the stock
  auto expect = [&](int cards, const char* after) {
    EXPECT_EQ(Bar().MyProgress(), cards) << after;
    EXPECT_FLOAT_EQ(Bar().leftProgress->Scale().x, cards / 52.f) << after;
  };

  DragCardTo(kQueenOfHearts, Column(0).GetAboveCardPosition() + engine::Vec3{0, -0.25f, 0});
  Settle();
  ASSERT_EQ(Column(0).Count(), 2);
  expect(47, "a card taken off a foundation");
  game().Undo();
  Settle();
  expect(48, "that move undone, the card back on its foundation");
  TapCard(kQueenOfSpades);
  Settle();
  expect(49, "a card put on a foundation");
  game().Undo();
  Settle();
  expect(48, "that move undone");
  for (int card : {kQueenOfSpades, kKingOfSpades, kKingOfHearts}) {
    TapCard(card);
    Settle();
  }
  TapCard(kKingOfDiamonds);  // drawn
  Settle();
  expect(51, "three more cards up and a draw");
  EXPECT_FALSE(GameState::isMultiplayerFinished);
  TapCard(kKingOfDiamonds);
  expect(52, "the last card");
  EXPECT_TRUE(GameState::isMultiplayerFinished);
  EXPECT_TRUE(dynamic_cast<WinDialog*>(Dialogs().current.Get()));
  EXPECT_EQ(Wins(), 1);
}

// The bot on its shortest pace reports 52 two seconds into the race; the player puts the
// last card up in the same second, just before or just after it.
class SameSecond : public RaceTest, public ::testing::WithParamInterface<double> {};

TEST_P(SameSecond, TheFirstTo52WinsAndTheOtherCountsNothing) {
  const double playerAt = GetParam();
  const bool playerFirst = playerAt < 2;
  prefs().SetString("win_times", "1");
  OpenRace();
  Bot().botLeaveRoom = false;
  ArrangeAllButTheKingOf(2);
  RunToRaceTime(playerAt);
  // After the competitor's 52 its question is up, so only the automatic finish, which
  // plays on under it, can still put the last card up in that second.
  if (playerFirst)
    TapCard(KingOf(2));
  else
    CardOf(KingOf(2)).AutoClick(true);
  RunToRaceTime(3);
  Settle();
  EXPECT_EQ(Bar().MyProgress(), 52);
  EXPECT_EQ(Bar().TheirProgress(), playerFirst ? 0 : 52);
  EXPECT_EQ(Wins(), playerFirst ? 1 : 0);
  EXPECT_EQ(Losses(), playerFirst ? 0 : 1);
  if (playerFirst)
    EXPECT_TRUE(dynamic_cast<WinDialog*>(Dialogs().current.Get()));
  else
    EXPECT_EQ(Question(), "Your competitor won. Continue to complete your deal ?");
  EXPECT_EQ(h.audio().Heard("Win"), playerFirst ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(JustBeforeOrAfterTheCompetitor, SameSecond, ::testing::Values(1.9, 2.02),
                         [](const auto& info) {
                           return std::string(info.param < 2 ? "PlayerFirst" : "CompetitorFirst");
                         });

TEST_F(RaceTest, QuittingARunningRaceAsksFirstAndCountsOneLossOnYes) {
  OpenRace();
  RunToRaceTime(2);
  int left = 0;
  EXPECT_FALSE(game().CheckGotoMenu([&] { ++left; }));
  Answer(false);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(Losses(), 0);
  EXPECT_FALSE(game().CheckGotoMenu([&] { ++left; }));
  Answer(true);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Losses(), 1);
  // An outcome arriving before the scene is gone counts nothing more.
  game().OnProgressChanged(false, 52);
  game().OnInternetDisconnected();
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Wins(), 0);
}

TEST_F(RaceTest, ThePauseDialogsWayHomeWarnsAndLeavesWithALossAndNoSavedGame) {
  OpenRace();
  auto menuChoice = [&] {
    Tap(game().menu->Find("Pause")->WorldPosition().xy());
    ASSERT_TRUE(Dialogs().IsDialogShowing(DialogType::Pause));
    Answer(false);  // home
  };
  const std::string warning = "You're playing online, you will lose if you quit. Are you sure ?";
  menuChoice();
  EXPECT_EQ(Question(), warning);
  Answer(false);
  EXPECT_FALSE(AtHome());
  EXPECT_FALSE(Dialogs().IsDialogShowing());
  menuChoice();
  EXPECT_EQ(Question(), warning);
  Answer(true);
  Step();
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(Losses(), 1);
  EXPECT_FALSE(prefs().HasKey(SavedGameProgress::SAVE_KEY));
}

TEST_F(RaceTest, TheConnectionIsProbedEveryFiveSecondsUntilTheRaceIsDecided) {
  OpenRace();
  auto runTo = [&](double seconds) {
    RunOnline([&] { return h.world().time().time >= raceStart + seconds - 1e-6; }, 100000);
  };
  runTo(4.9);
  EXPECT_EQ(probes.Requests(), 0u);
  runTo(16);
  EXPECT_EQ(probes.Requests(), 3u);
  // The probe at 20 s finds the network gone; the race is decided before its second try.
  probes.SetOnline(false);
  runTo(20.5);
  EXPECT_EQ(probes.Requests(), 4u);
  game().OnBotLeaveRoom();
  runTo(32);
  EXPECT_EQ(probes.Requests(), 4u);
  EXPECT_FALSE(game().isDisconnected);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Losses(), 0);
}

}  // namespace
}  // namespace klondike::testing
