// The status bar's mark of whether the deal can still be won.
#include <chrono>
#include <thread>

#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "stats/status_bar.h"
#include "table/winnable_watch.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

using Mark = WinnableWatch::Mark;

constexpr int kQueenOfClubs = 13 + 11;
constexpr int kQueenOfDiamonds = 26 + 11, kKingOfDiamonds = 26 + 12;
constexpr int kTenOfHearts = 39 + 9, kJackOfHearts = 39 + 10, kQueenOfHearts = 39 + 11,
              kKingOfHearts = 39 + 12;

class Winnable : public TableTest {
 protected:
  WinnableWatch& Watch() { return *game().statusBar->node().Get<WinnableWatch>(); }
  const engine::Node& MarkNode() { return *Watch().markNode.Get(); }
  // Steps frames until the mark reads `mark`; the search runs on its own thread, so this
  // also gives it real time.
  bool ShowsSoon(Mark mark) {
    for (int frame = 0; frame < 2000; ++frame) {
      if (Watch().shown() == mark) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // Ten cards from the end, and one move wins: the queen of clubs to its foundation frees
  // the ten of hearts beneath it. The jack of hearts put on that queen instead buries the
  // ten for good: nothing but a king may go to an empty column, and no red king shows.
  void JustBeforeTheEnd() {
    Deal(DealWith({}), true);
    Arrangement a;
    a.foundations[0] = 13;
    a.foundations[1] = a.foundations[2] = 11;
    a.foundations[3] = 9;
    a.down[2] = {kKingOfDiamonds, kKingOfHearts, kTenOfHearts};
    a.up[2] = {kQueenOfClubs};
    a.up[3] = {kQueenOfHearts};
    a.up[4] = {kQueenOfDiamonds};
    a.up[6] = {kJackOfHearts};
    Arrange(a);  // the king of clubs is left alone on the stock
  }
};

TEST_F(Winnable, TheMarkFlipsWhenTheLastWinningMoveIsMissedAndBackOnUndo) {
  Open();
  JustBeforeTheEnd();
  ASSERT_TRUE(ShowsSoon(Mark::CanWin));
  EXPECT_TRUE(MarkNode().ActiveSelf());

  game().MoveAndRecord(CardOf(kJackOfHearts), Column(2));
  Settle();
  ASSERT_TRUE(ShowsSoon(Mark::Cannot));
  EXPECT_TRUE(MarkNode().ActiveSelf());

  game().Undo();
  Settle();
  EXPECT_TRUE(ShowsSoon(Mark::CanWin));
}

TEST_F(Winnable, NoMarkWhenItIsSwitchedOffOrInAReplay) {
  Open();
  JustBeforeTheEnd();
  ASSERT_TRUE(ShowsSoon(Mark::CanWin));

  prefs().SetInt(WinnableWatch::kPref, 0);
  ASSERT_TRUE(ShowsSoon(Mark::None));
  EXPECT_FALSE(MarkNode().ActiveSelf());

  prefs().SetInt(WinnableWatch::kPref, 1);
  ASSERT_TRUE(ShowsSoon(Mark::CanWin));

  game().PlaySolution();
  EXPECT_TRUE(ShowsSoon(Mark::None));
  EXPECT_FALSE(MarkNode().ActiveSelf());
}

TEST_F(Winnable, TheLastCardOnItsFoundationShowsTheStar) {
  Open();
  Deal(DealWith({}));
  Arrangement a;
  for (int suit = 0; suit < 4; ++suit) a.foundations[suit] = 12;
  for (int suit = 0; suit < 4; ++suit) a.up[suit] = {suit * 13 + 12};
  Arrange(a);
  ASSERT_TRUE(ShowsSoon(Mark::CanWin));
  for (int suit = 0; suit < 4; ++suit) game().MoveAndRecord(CardOf(suit * 13 + 12), Foundation(suit));
  EXPECT_TRUE(ShowsSoon(Mark::Won));
}

}  // namespace
}  // namespace klondike::testing
