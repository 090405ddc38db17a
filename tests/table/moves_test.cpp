// Drags and taps on the real table: where a dropped card lands, what a tap does, and the
// sounds and shakes that go with them.
#include <cmath>

#include "engine/core/animator.h"
#include "engine/core/node.h"
#include "framework/dialog_controller.h"
#include "stats/status_bar.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

// A card's index is suit * 13 + rank, with the suits in the order spades, clubs, diamonds, hearts
// and the ace as rank 0. The seven of diamonds is 2 * 13 + 6 = 32. The suit number is also the
// foundation's, which is why hearts go to Foundation(3).
constexpr int kAceHearts = 39, kTwoHearts = 40, kThreeClubs = 15, kThreeSpades = 2;
constexpr int kAceSpades = 0, kSixSpades = 5, kFiveHearts = 43, kSevenHearts = 45;
constexpr int kSevenDiamonds = 32, kEightSpades = 7, kEightClubs = 20, kSixClubs = 18;
constexpr int kNineHearts = 47, kKingClubs = 25, kQueenClubs = 24, kJackClubs = 23;

class CardMoves : public TableTest {
 protected:
  // Keys of `placed` are places in the deal and values the cards that must lie there. The sounds
  // made by opening and dealing are cleared, so a test's counts start with its first gesture.
  void Start(const std::map<int, int>& placed) {
    Open();
    Deal(DealWith(placed));
    h.audio().Clear();
  }
  CardStack* PileOf(int card) { return CardOf(card).Pile(); }
  // A point as far from `a` as from `b`, to the last bit: searched among the floats
  // around their midpoint.
  engine::Vec3 Equidistant(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 mid = (a + b) * 0.5f;
    // Steps down n representable floats. The search starts 30 below the midpoint, and its 61 tries
    // end 30 above it.
    auto back = [](float v, int n) {
      for (int i = 0; i < n; ++i) v = std::nextafter(v, -1e9f);
      return v;
    };
    engine::Vec3 p = mid;
    p.y = back(mid.y, 30);
    // Distances are rounded, so the plain midpoint may come out a hair nearer to one side, and the
    // tie rule would then go untested. Both x and y are nudged through a 61 by 61 grid until the
    // two computed distances compare equal; z keeps the midpoint's value.
    for (int i = 0; i < 61; ++i, p.y = std::nextafter(p.y, 1e9f)) {
      p.x = back(mid.x, 30);
      for (int j = 0; j < 61; ++j, p.x = std::nextafter(p.x, 1e9f))
        if (engine::Distance(p, a) == engine::Distance(p, b)) return p;
    }
    // The ASSERT macros work only in functions returning void, so the failure is recorded here and
    // the midpoint is returned to let the test run on.
    ADD_FAILURE() << "no point at exactly equal distance";
    return mid;
  }

  // Asks for the drop target directly, without a gesture. The card is put at `at` just for the
  // search and set back before returning, so one case does not disturb the next. A null result
  // means no pile takes the card there.
  CardStack* DropTargetAt(int card, engine::Vec3 at) {
    Card& c = CardOf(card);
    const engine::Vec3 was = c.Position();
    c.node().SetWorldPosition(at);
    CardStack* target = game().FindNearestCardStack(c.Pile(), c);
    c.node().SetWorldPosition(was);
    return target;
  }
  // The tests read this straight after a tap, before Settle lets time pass.
  std::string AnimState(int card) {
    return CardOf(card).node().Get<engine::Animator>()->CurrentState();
  }
};

TEST_F(CardMoves, TapsPreferTheFoundationThenTheLowestNumberedColumn) {
  Start({{TopOf(0), kAceHearts},
         {TopOf(1), kTwoHearts},
         {TopOf(2), kThreeSpades},
         {TopOf(3), kSixSpades},
         {TopOf(4), kFiveHearts},
         {TopOf(5), kSevenHearts},
         {TopOf(6), kSevenDiamonds}});
  // The cases are one game played in order: score and moves are running totals, and a tap relies
  // on the table the earlier ones left. A card on a foundation gives 10 and an uncovered card 5,
  // so the totals run 10, then 10 + 10 + 5 = 25, then 30 and 35 for two column moves that each
  // uncover a card. The first ace uncovers nothing, as it lay alone in its column.
  struct Case {
    int tap;
    CardStack* lands;
    int score, moves;
    const char* why;
  };
  const Case cases[] = {
      {kAceHearts, &Foundation(3), 10, 1, "an ace goes to the foundation of its suit"},
      {kTwoHearts, &Foundation(3), 25, 2,
       "a two that fits its foundation and a column goes to the foundation; the card it "
       "uncovers turns up for 5"},
      {kFiveHearts, &Column(3), 30, 3, "the one column that takes it"},
      {kSixSpades, &Column(5), 35, 4, "a run goes whole to the lower of two columns"},
  };
  for (const Case& c : cases) {
    TapCard(c.tap);
    Settle();
    EXPECT_EQ(PileOf(c.tap), c.lands) << c.why;
    EXPECT_EQ(Score(), c.score) << c.why;
    EXPECT_EQ(Moves(), c.moves) << c.why;
  }
  EXPECT_EQ(Indices(Column(5)).back(), kFiveHearts) << "the run kept its order";
  // Two cards reached a foundation, and three taps uncovered a card: those on the two, the five
  // and the six.
  EXPECT_EQ(h.audio().Heard("Ace"), 2);
  EXPECT_EQ(h.audio().Heard("Flip"), 3);
}

TEST_F(CardMoves, ACardLandingOnAFoundationShowsOneEffect) {
  Start({{TopOf(0), kAceHearts}});
  auto effects = [&] {
    int n = 0;
    for (auto& child : game().canvasRect->children())
      n += child->name == "LandingEffect" && !child->IsDestroyed();
    return n;
  };
  TapCard(kAceHearts);
  // The effect comes with the landing and not with the tap, so the test has to wait out the flight
  // first.
  ASSERT_TRUE(RunUntil([&] { return effects() > 0; }, 120));
  EXPECT_EQ(effects(), 1);
  EXPECT_EQ(h.audio().Heard("Ace"), 1);
  RunFor(1.5f);
  EXPECT_EQ(effects(), 0) << "the effect removes itself";
}

TEST_F(CardMoves, TapsThatCannotMoveShakeOrDoNothing) {
  Start({{TopOf(3), kSixSpades},
         {TopOf(4), kFiveHearts},
         {kStockTop, kKingClubs},
         {kStockTop - 1, kQueenClubs},
         {kStockTop - 2, kJackClubs}});
  // A face-down card outside the stock ignores a tap.
  TapCard(Column(6).CardAt(0)->cardIndex);
  Settle();
  EXPECT_EQ(Moves(), 0);
  EXPECT_TRUE(h.audio().entries().empty());

  // The top of the waste that fits nowhere shakes, with one error sound.
  TapCard(TheStock().GetTopCardIndex());
  Settle();
  // The stock gives the card placed at kStockTop first. The king has nowhere to go: no column is
  // empty and the clubs foundation has not been started.
  ASSERT_EQ(Waste().GetTopCardIndex(), kKingClubs);
  h.audio().Clear();
  TapCard(kKingClubs);
  EXPECT_EQ(AnimState(kKingClubs), "shake");
  EXPECT_EQ(h.audio().Heard("MoveError"), 1);
  // The one move counted is the draw from the stock; the refused tap adds none.
  EXPECT_EQ(Moves(), 1);
  Settle();

  // A waste card under the top does nothing at all.
  TapCard(TheStock().GetTopCardIndex());
  Settle();
  h.audio().Clear();
  TapCard(kKingClubs);
  Settle();
  EXPECT_TRUE(h.audio().entries().empty());
  EXPECT_EQ(PileOf(kKingClubs), &Waste());

  // The lowest card of a run that fits nowhere shakes with everything above it.
  TapCard(kFiveHearts);
  Settle();
  // Column 3 now has three face-down cards under the six and the five. CardAt(2), checked below,
  // is the uppermost face-down one and marks where the shake must stop.
  ASSERT_EQ(Indices(Column(3)).back(), kFiveHearts);
  h.audio().Clear();
  const int moves = Moves();
  TapCard(kSixSpades);
  EXPECT_EQ(AnimState(kSixSpades), "shake");
  EXPECT_EQ(AnimState(kFiveHearts), "shake");
  EXPECT_NE(AnimState(Column(3).CardAt(2)->cardIndex), "shake");
  EXPECT_EQ(h.audio().Heard("MoveError"), 1);
  EXPECT_EQ(Moves(), moves);
}

TEST_F(CardMoves, ADroppedCardLandsOnTheNearestAcceptingPileItOverlaps) {
  Start({{TopOf(0), kAceHearts},
         {TopOf(1), kTwoHearts},
         {TopOf(2), kThreeClubs},
         {TopOf(3), kThreeSpades},
         {TopOf(4), kAceSpades}});
  TapCard(kAceHearts);
  Settle();
  // These are the places where the next card on each pile would lie, and nearness is measured to
  // them. With the ace on its foundation, the two of hearts is welcome at all three: on the ace
  // and on either black three.
  const engine::Vec3 clubs = Column(2).GetAboveCardPosition();
  const engine::Vec3 spades = Column(3).GetAboveCardPosition();
  const engine::Vec3 hearts = Foundation(3).GetAboveCardPosition();
  const float w = game().cardRealWidth;
  struct Case {
    const char* what;
    engine::Vec3 at;
    CardStack* target;
  };
  // Neighbouring columns stand about 1.05 card widths apart, so a shift of 0.3 leaves the other
  // three about 0.75 away sideways: still overlapped, but farther. Exact ties go to a foundation
  // before a column, and to the lower-numbered of two columns. In the last case the card hovers
  // over the pile it came from, which is not offered as a target.
  const Case cases[] = {
      {"nearer to the later column", spades + engine::Vec3{-0.3f * w, 0, 0}, &Column(3)},
      {"nearer to the earlier column", clubs + engine::Vec3{0.3f * w, 0, 0}, &Column(2)},
      {"equally near two columns", Equidistant(clubs, spades), &Column(2)},
      {"equally near a foundation and a column", Equidistant(hearts, spades), &Foundation(3)},
      {"over no pile", {0, -5, 0}, nullptr},
      {"just past a card's width", clubs + engine::Vec3{-1.001f * w, 0, 0}, nullptr},
      {"over its own pile", Column(1).GetAboveCardPosition() + engine::Vec3{-0.1f, 0, 0}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(DropTargetAt(kTwoHearts, c.at), c.target) << c.what;

  // The real drop onto the later column, when it is the nearer.
  DragCardTo(kTwoHearts, spades + engine::Vec3{-0.3f * w, -0.1f, 0});
  Settle();
  EXPECT_EQ(PileOf(kTwoHearts), &Column(3));
  EXPECT_EQ(Moves(), 2);
}

TEST_F(CardMoves, ARunNeverLandsOnAFoundationAndARefusedDropFliesBack) {
  Start({{TopOf(0), kAceHearts}, {TopOf(1), kTwoHearts}, {TopOf(4), kAceSpades}});
  TapCard(kAceHearts);
  Settle();
  // A tap would send this ace to a foundation. A drop is decided by where the card is let go, so
  // it can be laid on the red two instead.
  DragCardTo(kAceSpades, Column(1).GetAboveCardPosition() + engine::Vec3{0, -0.2f, 0});
  Settle();
  ASSERT_EQ(Indices(Column(1)).back(), kAceSpades) << "the ace of spades rests on the two";
  const int moves = Moves();
  const std::size_t steps = game().steps.size();

  // The two with the ace on it, held over the hearts foundation that would take the two.
  DragCardTo(kTwoHearts, Foundation(3).Position());
  Settle();
  // The foundation still holds just its ace. The two alone would fit, but not with a second card
  // in hand, and the refusal adds neither a move nor a step to the history.
  EXPECT_EQ(Foundation(3).Count(), 1);
  EXPECT_EQ(Indices(Column(1)).back(), kAceSpades);
  EXPECT_EQ(PileOf(kTwoHearts), &Column(1));
  EXPECT_EQ(Moves(), moves);
  EXPECT_EQ(game().steps.size(), steps);

  // A card dropped where nothing takes it flies back at speed 15, even in a replay.
  game().playMode = MainController::AUTO_MODE;
  Card& ace = CardOf(kAceSpades);
  const engine::Vec3 home = ace.Position();
  const engine::Vec3 away{0, -5, 0};
  h.audio().Clear();
  DragCardTo(kAceSpades, away);
  // Flight time is distance over speed: 6 units would take 0.4 s. Looking 0.05 s before and 0.05 s
  // after the expected end catches a flight that is too fast as well as one that is too slow.
  const float seconds = engine::Distance(home, away) / 15;
  RunFor(seconds - 0.05f);
  EXPECT_GT(engine::Distance(ace.Position(), home), 1e-3f) << "still on its way";
  RunFor(0.1f);
  EXPECT_LT(engine::Distance(ace.Position(), home), 1e-4f);
  EXPECT_EQ(h.audio().Heard("Place"), 1);
  EXPECT_EQ(ace.node().parent(), &Column(1).node());
  EXPECT_EQ(game().steps.size(), steps);
  game().playMode = MainController::NORMAL_MODE;
}

TEST_F(CardMoves, DraggingPartOfARunTakesTheCardsAboveAndLeavesTheRestFaceUp) {
  Start({{TopOf(3), kEightSpades},
         {TopOf(4), kSevenHearts},
         {TopOf(5), kSixClubs},
         {TopOf(6), kEightClubs},
         {TopOf(2), kNineHearts}});
  // Both black eights would take the seven, and the tap picks the lower-numbered column 3. The six
  // of clubs then follows, which makes three face-down cards and a run of three, the six cards
  // asserted below.
  TapCard(kSevenHearts);
  Settle();
  TapCard(kSixClubs);
  Settle();
  ASSERT_EQ(Column(3).Count(), 6);
  const int score = Score();

  DragCardTo(kSevenHearts, Column(6).GetAboveCardPosition() + engine::Vec3{0, -0.25f, 0});
  Settle();
  EXPECT_EQ(Indices(Column(6)).back(), kSixClubs);
  // Seven cards were dealt here and two were carried over, so the six came along with the seven.
  EXPECT_EQ(Column(6).Count(), 9);
  EXPECT_EQ(Column(3).GetTopCardIndex(), kEightSpades);
  EXPECT_TRUE(CardOf(kEightSpades).IsShown());
  EXPECT_EQ(Score(), score) << "nothing was uncovered";

  // The whole rest of the run uncovers a face-down card: it turns up with the flip sound.
  h.audio().Clear();
  DragCardTo(kEightSpades, Column(2).GetAboveCardPosition() + engine::Vec3{0, -0.25f, 0});
  Settle();
  EXPECT_EQ(Column(2).GetTopCardIndex(), kEightSpades);
  EXPECT_TRUE(Column(3).GetTopCard()->IsShown());
  EXPECT_EQ(Score(), score + 5);
  EXPECT_EQ(h.audio().Heard("Flip"), 1);
  // The step holds the pile left, the pile reached, the number of cards moved and whether a card
  // was turned up. The four foundations are numbered first, so column 3 is 7 and column 2 is 6.
  EXPECT_EQ(game().steps.back(), (MovingStep{7, 6, 1, true}));
}

TEST_F(CardMoves, FaceDownCardsCannotBeDragged) {
  Start({});
  // The fourth of seven cards, so three others partly cover it and the drag has to start on the
  // strip that still shows.
  Card& hidden = *Column(6).CardAt(3);
  const engine::Vec2 from = VisiblePoint(hidden);
  Drag(from, from + engine::Vec2{1, -1});
  Settle();
  EXPECT_EQ(hidden.Pile(), &Column(6));
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(game().status, MainController::READY) << "a refused drag does not start the game";
}

TEST_F(CardMoves, TheLastCardOnTheFoundationsCompletesTheGameOnce) {
  Start({});
  // Lay the table out by hand: every card on its foundation but the king of hearts,
  // which lies alone in the first column.
  for (auto& a : game().aceStacks) a->Reset();
  for (auto& s : game().startStacks) s->Reset();
  TheStock().Reset();
  Waste().Reset();
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) {
      Card& card = CardOf(suit * 13 + rank);
      card.TurnOver(true);
      // Drops the card's link to the pile it was dealt to before another pile takes it. The piles
      // themselves were emptied first, so no card ends up listed in two of them.
      card.parentStack.Reset();
      (suit * 13 + rank == 51 ? static_cast<CardStack&>(Column(0)) : Foundation(suit))
          .AddCardWithoutMove(card);
    }
  TheStock().UpdateNumber();
  // The 95 set here is what win_times must hold once the king has landed.
  game().statusBar->SetStatus(95, 120, 400);
  Settle();
  h.audio().Clear();

  TapCard(51);
  Settle();
  EXPECT_EQ(game().status, MainController::COMPLETE);
  EXPECT_EQ(h.audio().Heard("Win"), 1);
  EXPECT_TRUE(game().steps.empty());
  EXPECT_EQ(prefs().GetString("win_times"), "95");
  // The foundations are still full, so the check answers true, but the game is already COMPLETE
  // and the win is not played out again.
  EXPECT_TRUE(game().CheckComplete());
  EXPECT_EQ(h.audio().Heard("Win"), 1) << "a second check does not end the game again";
  ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Complete));
  DialogController::instance->CloseCurrentDialog();
  Step(2);

  // The foundation's top card can still be lifted: the game is on again until it lands.
  DragCardTo(51, Column(2).Position());
  // An empty column takes the king, which leaves twelve cards on the hearts foundation and puts
  // the game back to PLAYING. That is why the next landing counts as a fresh win with a second
  // sound: the win comes once for each finish, not once for each deal.
  Settle();
  EXPECT_EQ(game().status, MainController::PLAYING);
  TapCard(51);
  Settle();
  EXPECT_EQ(game().status, MainController::COMPLETE);
  EXPECT_EQ(h.audio().Heard("Win"), 2);
}

}  // namespace
}  // namespace klondike::testing
