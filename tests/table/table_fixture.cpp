/*
 * Drives the real game in a headless engine, so tests can set up a table, act through the pointer
 * and read the result. Open must come first: it loads the scene and waits for its opening deal,
 * after which Deal replays a chosen order or Arrange places cards directly. Frames advance through
 * Step, which runs TableFault after each one, so a broken table is reported at the frame where it
 * breaks. Input helpers return while cards may still be flying; Settle waits until the table is at
 * rest.
 */
#include "tests/table/table_fixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/node.h"
#include "framework/cutils.h"
#include "scenes/scenes.h"
#include "stats/status_bar.h"
#include "table/card_index.h"
#include "table/deal_controller.h"

namespace klondike::testing {

// Cards are dealt row by row, and row r covers columns r to 6, which is 7 - r cards. Column 3, row
// 2 is 7 + 6 + 1 = 14. The column must not be less than the row.
int DealPos(int column, int row) {
  int offset = 0;
  for (int r = 0; r < row; ++r) offset += 7 - r;
  return offset + (column - row);
}

// Free positions are filled in ascending card order: placing card 39 at position 0 gives 39, 0, 1,
// 2 and so on. The placed cards must be distinct, or some card is left out of the deal. A position
// outside 0 to 51 throws from at().
std::vector<int> DealWith(const std::map<int, int>& placed) {
  std::vector<int> deal(52, -1);
  std::set<int> used;
  for (auto [position, card] : placed) {
    deal.at(position) = card;
    used.insert(card);
  }
  int next = 0;
  for (int& slot : deal) {
    if (slot >= 0) continue;
    while (used.count(next)) ++next;
    slot = next++;
  }
  return deal;
}

std::string DealText(const std::vector<int>& deal) {
  return CUtils::BuildStringFromCollection(deal, ' ');
}

// Returns an empty string for a sound table, otherwise the faults found, joined into one text. It
// runs in the middle of moves too, so it checks only what must hold between any two frames.
std::string TableFault(const MainController& game) {
  std::ostringstream fault;
  std::vector<const CardStack*> piles;
  for (auto& a : game.aceStacks) piles.push_back(a.Get());
  for (auto& s : game.startStacks) piles.push_back(s.Get());
  piles.push_back(game.stock.Get());
  piles.push_back(game.shownUpStock.Get());

  const bool dealing = game.status == MainController::SHARING;
  if (game.status == MainController::START) return "";
  if (game.cards.size() != 52) fault << game.cards.size() << " cards; ";
  std::set<int> indices;
  for (auto& c : game.cards)
    if (const Card* card = c.Get()) indices.insert(card->cardIndex);
  // 52 distinct values with lowest 0 and highest 51 can only be 0 to 51. The size test comes first
  // because begin() of an empty set must not be read.
  if (indices.size() != 52 || *indices.begin() != 0 || *indices.rbegin() != 51)
    fault << "the cards are not the 52 indices; ";

  std::map<const Card*, int> listed;
  for (const CardStack* pile : piles) {
    if (!pile) return "a pile is missing";
    for (auto& c : pile->children) {
      const Card* card = c.Get();
      if (!card) {
        fault << "pile " << pile->stackIndex << " lists a dead card; ";
        continue;
      }
      if (++listed[card] > 1) fault << "card " << card->cardIndex << " is in two piles; ";
      if (card->parentStack.Get() != pile)
        fault << "card " << card->cardIndex << " is listed by pile " << pile->stackIndex
              << " but names another; ";
    }
  }
  // During a deal, a draw or a recycle, cards may belong to no pile for a while, so the total is
  // not checked then.
  if (!dealing && !game.stock->drawing && listed.size() != 52)
    fault << listed.size() << " cards are in piles; ";

  for (auto& s : game.startStacks) {
    const CardStack& column = *s.Get();
    for (int i = 0; i < column.Count(); ++i) {
      const Card* card = column.CardAt(i);
      // For the first card this asks for CardAt(-1), so the loop relies on getting null there.
      const Card* below = column.CardAt(i - 1);
      if (!card) continue;
      if (!card->IsShown() && below && below->IsShown())
        fault << "column " << column.stackIndex << ": face-down card over a face-up one; ";
      // Only face-up pairs must run down by one in alternating colours: the nine of spades (rank
      // 8) fits on the ten of hearts (rank 9).
      if (card->IsShown() && below && below->IsShown() &&
          (CardRank(below->cardIndex) != CardRank(card->cardIndex) + 1 ||
           IsRedCard(below->cardIndex) == IsRedCard(card->cardIndex)))
        fault << "column " << column.stackIndex << ": " << card->cardIndex << " on "
              << below->cardIndex << "; ";
    }
  }
  for (auto& a : game.aceStacks) {
    const AceStack& foundation = *a.Get();
    for (int i = 0; i < foundation.Count(); ++i) {
      const int index = foundation.CardAt(i)->cardIndex;
      if (CardSuit(index) != static_cast<int>(foundation.cardType) || CardRank(index) != i)
        fault << "foundation " << foundation.stackIndex << " holds " << index << " at " << i
              << "; ";
    }
  }
  for (auto& c : game.stock->children)
    if (c.Get() && c->IsShown()) fault << "stock card " << c->cardIndex << " is face up; ";
  for (auto& c : game.shownUpStock->children)
    if (c.Get() && !c->IsShown()) fault << "waste card " << c->cardIndex << " is face down; ";
  return fault.str();
}

void TableTest::SetUp() {
  folder_ = std::filesystem::temp_directory_path() /
            ("klondike-table-" + std::to_string(std::random_device{}()));
  h.UsePrefs(folder_);
}

void TableTest::TearDown() {
  std::filesystem::remove_all(folder_);
}

// Only the first fault is reported, since a broken table would fail again on every later frame.
void TableTest::Check() {
  if (reported_ || !MainController::instance) return;
  const std::string fault = TableFault(game());
  if (!fault.empty()) {
    reported_ = true;
    ADD_FAILURE() << "table fault at frame " << h.world().time().frameCount << ": " << fault;
  }
}

// A failed ASSERT in this helper, as in Deal and Settle, leaves the helper but not the calling
// test, which carries on.
void TableTest::Open(int widthPx, int heightPx) {
  h.SetScreenSize(widthPx, heightPx);
  RegisterScenes(h.world());
  h.world().LoadScene(1);
  Step();
  ASSERT_TRUE(MainController::instance);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
}

// The deal reaches the game only through the prefs, so they are written before the reset. The wait
// below relies on ResetNewDeal having left READY by the time it returns; otherwise it would end at
// once.
void TableTest::Deal(const std::vector<int>& deal, bool draw3) {
  prefs().SetString(DealController::LAST_DEAL_KEY, DealText(deal));
  prefs().SetInt("draw_mode", draw3 ? 1 : 0);
  game().ResetNewDeal(true, true);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
}

// No frame runs until every card is placed, so Check never sees the half-built table. A foundation
// count of 3 puts down ranks 0 to 2. Name each card at most once, as put does not look for
// repeats; unnamed cards go to the stock.
void TableTest::Arrange(const Arrangement& a) {
  for (CardStack* pile : game().AllStacks()) pile->Reset();
  std::set<int> placed;
  auto put = [&](int index, CardStack& pile, bool up) {
    Card& card = CardOf(index);
    card.TurnOver(up);
    card.parentStack.Reset();
    pile.AddCardWithoutMove(card);
    placed.insert(index);
  };
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < a.foundations[suit]; ++rank)
      put(suit * 13 + rank, Foundation(suit), true);
  for (int c = 0; c < 7; ++c) {
    for (int index : a.down[c]) put(index, Column(c), false);
    for (int index : a.up[c]) put(index, Column(c), true);
  }
  std::vector<engine::Handle<Card>> waste;
  for (int index : a.waste) {
    Card& card = CardOf(index);
    card.TurnOver(true);
    waste.push_back(card.HandleAs<Card>());
    placed.insert(index);
  }
  Waste().AddCardsWithoutMove(waste);
  for (int index = 0; index < 52; ++index)
    if (!placed.count(index)) put(index, TheStock(), false);
  TheStock().UpdateNumber();
  Settle();
}

void TableTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    h.Step();
    Check();
  }
}

void TableTest::RunFor(float seconds) {
  // The small amount taken off keeps rounding in the frame clock from costing an extra frame.
  const double end = h.world().time().realTime + seconds - 1e-6;
  while (h.world().time().realTime < end) Step();
}

// The condition is tested before each frame, so one that already holds takes no frame at all.
bool TableTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

void TableTest::Settle() {
  // At rest means nothing pending at all: no drag, flight, draw, re-fan still to come or
  // re-layout waiting, and every card back on its pile's node.
  auto still = [&] { return game().IsAtRest() && h.world().tweens().Active() == 0; };
  ASSERT_TRUE(RunUntil(still)) << "the table never came to rest";
}

void TableTest::Tap(engine::Vec2 at) {
  h.Press(at);
  Step();
  h.Release(at);
  Step();
}

// A pointer that is already down stays down, which lets DragCardTo continue its own press.
void TableTest::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  if (!h.world().input().IsPressed()) {
    h.Press(from);
    Step();
  }
  for (int i = 1; i <= steps; ++i) {
    h.Move(from + (to - from) * (float(i) / steps));
    Step();
  }
  h.Release(to);
  Step();
}

// The offsets are fractions of the card's size, and the first point where the hit test finds this
// very card wins. If none does, the failure is recorded and the card's middle returned, so the
// test goes on.
engine::Vec2 TableTest::VisiblePoint(const Card& card) {
  // From the card's top edge down, and from its middle outwards: a column card shows its
  // top strip, a waste card under the top its left strip.
  const engine::Vec3 c = card.Position();
  const float w = game().cardRealWidth, hgt = game().cardRealHeight;
  for (float dy : {0.44f, 0.38f, 0.3f, 0.2f, 0.1f, 0.f, -0.2f, -0.4f})
    for (float dx : {0.f, -0.2f, 0.2f, -0.42f, 0.42f}) {
      const engine::Vec2 p{c.x + dx * w, c.y + dy * hgt};
      if (h.world().HitTest(h.world().TableToScreen(p)) == &card.node()) return p;
    }
  ADD_FAILURE() << "card " << card.cardIndex << " cannot be reached by the pointer";
  return c.xy();
}

void TableTest::TapCard(int cardIndex) {
  Tap(VisiblePoint(CardOf(cardIndex)));
}

void TableTest::DragCardTo(int cardIndex, engine::Vec3 target) {
  // The card follows the pointer from where the drag began, which is the first move past
  // the drag threshold: make that move a short one and aim the rest so the card ends on
  // `target`.
  Card& card = CardOf(cardIndex);
  const engine::Vec2 from = VisiblePoint(card);
  const engine::Vec2 travel = target.xy() - card.Position().xy();
  const float length = travel.Length();
  // A card already on its target has no direction to travel in, so it is nudged to the right,
  // which also avoids dividing by zero.
  const engine::Vec2 first =
      from + (length > 0 ? travel * (0.15f / length) : engine::Vec2{0.15f, 0});
  h.Press(from);
  Step();
  h.Move(first);
  Step();
  Drag(first, first + travel, 6);
}

Card& TableTest::CardOf(int cardIndex) {
  for (auto& c : game().cards)
    if (Card* card = c.Get(); card && card->cardIndex == cardIndex) return *card;
  throw std::runtime_error("no card " + std::to_string(cardIndex));
}

int TableTest::Score() const {
  return MainController::instance->statusBar->GetScore();
}
int TableTest::Moves() const {
  return MainController::instance->statusBar->GetMove();
}

// The placeholder makes a comparison fail readably when the node is null or no label.
std::string TableTest::LabelText(const engine::Node* n) const {
  const auto* label = n ? n->As<engine::Label>() : nullptr;
  return label ? label->text : "<no label>";
}

std::vector<int> TableTest::Indices(const CardStack& pile) const {
  std::vector<int> out;
  // -99 is no card's index, so a dead handle shows up in a comparison without shifting its
  // neighbours.
  for (auto& c : pile.children) out.push_back(c.Get() ? c->cardIndex : -99);
  return out;
}

}  // namespace klondike::testing
