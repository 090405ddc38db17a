#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "table/main_controller.h"

namespace klondike::testing {

// Deal positions: column c gets its card of row r (r <= c) at DealPos(c, r); its top,
// face-up card is the one of row c. Positions 28..51 go to the stock, 51 on top.
int DealPos(int column, int row);
inline int TopOf(int column) {
  return DealPos(column, column);
}
inline constexpr int kStockTop = 51;

// A deal with the given cards at the given positions and every other card in increasing
// order in the positions left.
std::vector<int> DealWith(const std::map<int, int>& placed);
std::string DealText(const std::vector<int>& deal);

// What is wrong with the table, or "" when it holds: all 52 cards, none listed in two
// piles, each listed where it says it lives, and, once no deal, draw or recycle is under
// way, each in exactly one pile; columns face down below face up, each face-up card on a
// face-down card, on nothing, or on one a rank higher of the other colour; foundations
// in suit and rank order; the stock face down, the waste face up.
std::string TableFault(const MainController& game);

// A table laid out by hand: how many cards of each suit its foundation holds (ace first),
// each column's face-down and face-up cards bottom first, and the waste bottom first. Every
// other card lies on the stock, face down, in increasing order (the highest on top).
struct Arrangement {
  int foundations[4] = {0, 0, 0, 0};
  std::vector<int> down[7], up[7];
  std::vector<int> waste;
};

// The real game scene, headless, on a preference store in a fresh folder. Every frame it
// steps is followed by a check of the table.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the game scene and waits for its first (random) deal to end.
  void Open(int widthPx = 720, int heightPx = 1280);
  // Replays `deal` as the last deal, with the draw mode given, and waits until it lies.
  void Deal(const std::vector<int>& deal, bool draw3 = false);

  // Lays the dealt table out again as `a` says, at once, with no move recorded.
  void Arrange(const Arrangement& a);

  void Step(int frames = 1);
  void RunFor(float seconds);
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000);
  // Until the table is at rest: no drag, draw, flight or tween, no re-fan or re-layout
  // still to come, every card back on its pile.
  void Settle();

  void Tap(engine::Vec2 at);
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);
  void TapCard(int cardIndex);
  // Drags the card so that it ends with its centre at `target`.
  void DragCardTo(int cardIndex, engine::Vec3 target);
  // A point where the pointer hits this card and no other.
  engine::Vec2 VisiblePoint(const Card& card);

  MainController& game() { return *MainController::instance; }
  engine::Prefs& prefs() { return h.world().prefs(); }
  Card& CardOf(int cardIndex);
  CardStack& Column(int i) { return *game().startStacks.at(i).Get(); }
  AceStack& Foundation(int suit) { return *game().aceStacks.at(suit).Get(); }
  Stock& TheStock() { return *game().stock.Get(); }
  ShownUpStock& Waste() { return *game().shownUpStock.Get(); }
  int Score() const;
  int Moves() const;
  std::string LabelText(const engine::Node* n) const;
  std::vector<int> Indices(const CardStack& pile) const;
  // Where this test's preference store lives.
  const std::filesystem::path& folder() const { return folder_; }

  engine::headless::Harness h;

 private:
  void Check();
  std::filesystem::path folder_;
  bool reported_ = false;
};

}  // namespace klondike::testing
