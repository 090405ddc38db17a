// The pile rules on bare piles: no scene, no controller.
#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/harness.h"
#include "table/ace_stack.h"
#include "table/card.h"
#include "table/shown_up_stock.h"
#include "table/stock.h"

namespace klondike {
namespace {

// A card as the rules see it: an index, face up or down.
struct C {
  // Suit is index / 13 and rank is index % 13 with the ace at 0, so 46 is 39 + 7, the eight of
  // hearts. Indexes 0 to 25 are the black suits, 26 to 51 the red ones.
  int index;
  bool up = true;
};

// Builds piles straight from lists of cards, so a rule can be asked about any position, including
// ones that play would not reach.
class PileRules : public ::testing::Test {
 protected:
  // Lays the cards bottom first, so the last one listed is the top card. The suit matters only for
  // an AceStack.
  template <typename Pile = CardStack>
  Pile& Make(const std::vector<C>& cards, Card::CardType suit = Card::CardType::Spade) {
    engine::Node& n = h.world().CreateNode("pile");
    Pile& pile = n.Add<Pile>();
    // The suit is set before SetUp runs. The constexpr test drops this statement for other pile
    // types, which then need no cardType member to compile.
    if constexpr (std::is_same_v<Pile, AceStack>) pile.cardType = suit;
    pile.SetUp();
    for (const C& c : cards) {
      engine::Node& cn = h.world().CreateNode("card", &n);
      Card& card = cn.Add<Card>();
      card.cardIndex = c.index;
      card.showing = c.up;
      // The card must know its pile as well as the pile its card, so both links are made by hand
      // here.
      card.parentStack = pile.template HandleAs<CardStack>();
      pile.children.push_back(card.HandleAs<Card>());
    }
    // Cards pushed directly into children leave nMovable untouched, so it has to be recounted once
    // the last card is in.
    pile.UpdateMovable();
    return pile;
  }
  // Position 0 is the bottom card. The pointer is dereferenced unchecked, so the position must
  // exist.
  Card& At(CardStack& pile, int position) { return *pile.CardAt(position); }

  engine::headless::Harness h;
};

TEST_F(PileRules, ColumnsTakeAKingWhenEmptyAndOtherwiseOneRankLowerOfTheOtherColour) {
  struct Case {
    std::vector<C> column;
    int card;
    bool takes;
  };
  // On 45, the seven of hearts, the black sixes 5 and 18 fit. The sixes 31 and 44 are red too, and
  // 7 is a black eight, one rank too high. King 51 on ace 0 guards against ranks wrapping round,
  // and -1 stands for no card.
  const Case cases[] = {
      {{}, 12, true},      {{}, 25, true},      {{}, 38, true},      {{}, 51, true},
      {{}, 11, false},     {{}, 0, false},      {{}, -1, false},     {{{45}}, 5, true},
      {{{45}}, 18, true},  {{{45}}, 31, false}, {{{45}}, 44, false}, {{{45}}, 7, false},
      {{{45}}, -1, false}, {{{0}}, 51, false},
  };
  for (const Case& c : cases) {
    CardStack& column = Make(c.column);
    // The tested column holds at most one card, so its index, or -1 for an empty column, is enough
    // to identify a failing case.
    EXPECT_EQ(column.CanMoveToward(c.card), c.takes)
        << "card " << c.card << " on " << (c.column.empty() ? -1 : c.column[0].index);
  }
}

TEST_F(PileRules, FoundationsTakeOnlyTheirSuitFromTheAceUp) {
  AceStack& hearts = Make<AceStack>({}, Card::CardType::Heart);
  // 39 is 3 * 13, the ace of hearts. The two, 40, must wait for it even though its suit is right.
  EXPECT_TRUE(hearts.CanMoveToward(39));
  EXPECT_FALSE(hearts.CanMoveToward(0)) << "an empty hearts foundation takes no other ace";
  EXPECT_FALSE(hearts.CanMoveToward(40));
  EXPECT_FALSE(hearts.CanMoveToward(-1));

  // With ace to four in place, the loop over the whole deck shows that 43, the five of hearts, is
  // the single card accepted. Only the top card may leave again, however many lie there.
  AceStack& toFour = Make<AceStack>({{39}, {40}, {41}, {42}}, Card::CardType::Heart);
  for (int card = 0; card < 52; ++card) EXPECT_EQ(toFour.CanMoveToward(card), card == 43) << card;
  EXPECT_EQ(toFour.GetNumOfMovable(), 1);
}

TEST_F(PileRules, TheStockAndTheWasteTakeNothing) {
  Stock& stock = Make<Stock>({});
  ShownUpStock& waste = Make<ShownUpStock>({});
  // Starts at -1 so that the no-card index is refused as well.
  for (int card = -1; card < 52; ++card) {
    EXPECT_FALSE(stock.CanMoveToward(card));
    EXPECT_FALSE(waste.CanMoveToward(card));
  }
}

TEST_F(PileRules, MovableRunsCountFromTheTop) {
  // Face down, then the nine of spades, eight of hearts, seven of clubs face up.
  CardStack& run = Make({{30, false}, {8}, {46}, {19}});
  // The count runs down from the top while each card continues the one under it, and stops at the
  // face-down card: 19 on 46 on 8 gives 3.
  EXPECT_EQ(run.nMovable, 3);
  EXPECT_FALSE(run.MovableCard(At(run, 0)));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(run.MovableCard(At(run, i))) << i;
  // The list begins with the card asked about and goes up to the top, in the order a dragged run
  // keeps.
  EXPECT_EQ(run.GetListCardIndexAbove(At(run, 2)), (std::vector<int>{46, 19}));

  struct Case {
    const char* what;
    CardStack* pile;
    int movable;
  };
  // A lone face-down card still counts as 1, so nMovable alone does not say that a card may be
  // played. Callers have to check that it is face up too, as RandomLegalMove does.
  CardStack& oneDown = Make({{4, false}});
  // 45 and 19 are both sevens, so the top card does not continue the card under it and the run is
  // that card alone.
  CardStack& brokenRun = Make({{8}, {45}, {19}});  // the eight is not one under the nine
  AceStack& foundation = Make<AceStack>({{0}, {1}, {2}});
  ShownUpStock& waste = Make<ShownUpStock>({{3}, {20}, {33}, {47}, {9}});
  Stock& stock = Make<Stock>({});
  for (int i = 0; i < 24; ++i) {
    engine::Node& cn = h.world().CreateNode("card", &stock.node());
    Card& card = cn.Add<Card>();
    card.cardIndex = i;
    stock.children.push_back(card.HandleAs<Card>());
  }
  // Needed for the same reason as in Make: these cards were pushed after the pile had last been
  // counted.
  stock.UpdateMovable();
  for (const Case& c : {Case{"one face-down card", &oneDown, 1}, Case{"broken run", &brokenRun, 1},
                        Case{"foundation", &foundation, 1}, Case{"waste", &waste, 1},
                        Case{"stock", &stock, 0}, Case{"empty", &Make({}), 0}})
    EXPECT_EQ(c.pile->nMovable, c.movable) << c.what;
  // Stock cards are drawn and not dragged, so even the top one, at position 23, is not movable.
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(stock.MovableCard(At(stock, i)));
  EXPECT_TRUE(waste.MovableCard(At(waste, 4)));
  EXPECT_FALSE(waste.MovableCard(At(waste, 3)));
}

// These queries take a card and look at its neighbour beneath, with -1 as the answer when there is
// nothing to report.
TEST_F(PileRules, CardsBelowAndShownCards) {
  // Position 0 is face up, 1 and 2 face up on it.
  CardStack& allUp = Make({{10}, {22}, {35}});
  EXPECT_EQ(allUp.GetShownCardIndexBelow(At(allUp, 0)), -1) << "the bottom card";
  EXPECT_EQ(allUp.GetShownCardIndexBelow(At(allUp, 1)), -1) << "the bottom card is never reported";
  EXPECT_EQ(allUp.GetShownCardIndexBelow(At(allUp, 2)), 22);
  // Here the neighbour beneath exists, but its face-down state alone makes the answer -1.
  CardStack& onDown = Make({{1, false}, {2, false}, {35}});
  EXPECT_EQ(onDown.GetShownCardIndexBelow(At(onDown, 2)), -1) << "resting on a face-down card";

  // The argument is a card index, not a position: 35 is the lowest face-up card, while 2 lies
  // directly under it face down.
  EXPECT_TRUE(onDown.IsBottomShownCard(35));
  EXPECT_FALSE(onDown.IsBottomShownCard(2));
  CardStack& allDown = Make({{1, false}, {2, false}});
  for (int card = 0; card < 52; ++card) EXPECT_FALSE(allDown.IsBottomShownCard(card));
  // An empty pile has no face-down card, so it counts as fully shown.
  EXPECT_TRUE(Make({}).IsShownAllCard());
  EXPECT_TRUE(allUp.IsShownAllCard());
  EXPECT_FALSE(onDown.IsShownAllCard());
}

TEST_F(PileRules, RemovingMoreCardsThanThePileHoldsTakesWhatThereIs) {
  CardStack& pile = Make({{4}, {5}});
  // Asking for three from a pile of two is allowed. The removal also brings nMovable down to 0,
  // with no UpdateMovable call from the test.
  auto removed = pile.RemoveCards(3);
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0]->cardIndex, 5) << "top first";
  EXPECT_EQ(removed[1]->cardIndex, 4);
  EXPECT_TRUE(pile.children.empty());
  EXPECT_EQ(pile.nMovable, 0);
}

TEST_F(PileRules, ResetEmptiesThePileAndRestoresItsKind) {
  AceStack& foundation = Make<AceStack>({{0}, {1}});
  foundation.stackIndex = 2;
  // Set to the wrong kind on purpose, so that finding Ace afterwards proves Reset restored it.
  foundation.stackType = CardStack::StackType::Normal;
  foundation.Reset();
  EXPECT_TRUE(foundation.children.empty());
  EXPECT_EQ(foundation.nMovable, 0);
  EXPECT_EQ(foundation.stackType, CardStack::StackType::Ace);
  EXPECT_EQ(foundation.stackIndex, 2) << "the pile keeps its number";
}

TEST(WasteFan, TheTopThreeCardsTakeTheSlots) {
  struct Case {
    int count;
    std::vector<int> slots;
  };
  for (const Case& c :
       {Case{1, {0}}, Case{2, {0, 1}}, Case{3, {0, 1, 2}}, Case{5, {-1, -1, 0, 1, 2}}}) {
    std::vector<int> slots;
    // Beyond three cards, the slot counts from the third card from the top: with five, position 2
    // gets slot 0 and position 4 slot 2. Cards under those three get -1.
    for (int i = 0; i < c.count; ++i) slots.push_back(ShownUpStock::FanSlot(i, c.count));
    EXPECT_EQ(slots, c.slots) << c.count << " cards";
  }
}

}  // namespace
}  // namespace klondike
