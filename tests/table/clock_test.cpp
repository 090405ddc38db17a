// The game clock: its first start, its one-point penalty, and standing still.
#include "stats/status_bar.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

class Clock : public TableTest {
 protected:
  void StartWith(int score) {
    Open();
    Deal(DealWith({}));
    game().statusBar->SetStatus(0, 0, score);
  }
  // A tap on a face-down column card changes nothing on the table but starts the game.
  void Touch() { TapCard(Column(6).CardAt(0)->cardIndex); }
  int Time() { return game().statusBar->GetTime(); }
};

TEST_F(Clock, RunsFromTheFirstTouchOnceAndCostsAPointEveryFiveSeconds) {
  StartWith(10);
  RunFor(3);
  EXPECT_EQ(Time(), 0) << "the clock waits for the first touch";
  EXPECT_EQ(game().status, MainController::READY);
  Touch();
  EXPECT_EQ(game().status, MainController::PLAYING);
  RunFor(1.05f);
  EXPECT_EQ(Time(), 1);
  EXPECT_EQ(LabelText(game().statusBar->timeText.Get()), "00:01");
  Touch();  // a later touch does not start a second clock
  RunFor(3.95f);
  EXPECT_EQ(Time(), 5);
  EXPECT_EQ(Score(), 9);
  RunFor(5);
  EXPECT_EQ(Time(), 10);
  EXPECT_EQ(Score(), 8);
}

TEST_F(Clock, StandsStillWhileGameTimeIsStopped) {
  StartWith(10);
  Touch();
  RunFor(2.05f);
  ASSERT_EQ(Time(), 2);
  h.world().SetTimeScale(0);
  RunFor(10);
  EXPECT_EQ(Time(), 2);
  EXPECT_EQ(Score(), 10);
  h.world().SetTimeScale(1);
  RunFor(3);
  EXPECT_EQ(Time(), 5);
  EXPECT_EQ(Score(), 9);
}

TEST_F(Clock, ANewDealStopsItAndKeepsTheFiveSecondCycle) {
  StartWith(10);
  Touch();
  RunFor(3.05f);
  ASSERT_EQ(Time(), 3);
  game().ResetNewDeal(false, false);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
  RunFor(2);
  EXPECT_EQ(Time(), 0) << "the old clock ended with its game";
  EXPECT_EQ(LabelText(game().statusBar->timeText.Get()), "00:00");
  game().statusBar->SetStatus(0, 0, 10);
  Touch();
  RunFor(2.05f);
  EXPECT_EQ(Score(), 9) << "three seconds into the cycle, the next point goes two seconds on";
}

}  // namespace
}  // namespace klondike::testing
