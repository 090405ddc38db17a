/*
 * Compares two frames, each a list of looks and bounds in drawing order, and checks which
 * rectangles of the screen Damage says to draw again. The first test edits a small table one way
 * at a time and wants tight rectangles around the change. The second passes the limits, where
 * rectangles are merged or the whole screen is returned instead.
 */
#include "engine/sdl/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/sdl/rects.h"

using engine::sdl::Damage;
using engine::sdl::Drawn;

namespace {

const SDL_Rect kScreen{0, 0, 1000, 1000};

// True also when edges touch or the two are equal, so a result that fits exactly passes.
bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

// A frame of a felt, a column of three cards, a pile of two alike at one spot and a label.
std::vector<Drawn> Table() {
  // The cases below edit this list by index: 0 is the felt, 1 to 3 the column from bottom to top,
  // 4 and 5 the pile, 6 the label.
  return {{1, kScreen},
          {2, {100, 100, 100, 140}},
          {3, {100, 130, 100, 140}},
          {4, {100, 160, 100, 140}},
          {5, {700, 100, 100, 140}},
          {5, {700, 100, 100, 140}},
          {6, {400, 900, 60, 30}}};
}

TEST(DamageTest, OnlyWhatChangedIsDrawnAgain) {
  struct Case {
    const char* what;
    std::vector<Drawn> after;
    std::vector<SDL_Rect> damaged;  // each inside one rectangle drawn again
  };
  std::vector<Case> cases;
  cases.push_back({"nothing changed", Table(), {}});
  {
    auto t = Table();
    t[6] = {7, {400, 900, 70, 30}};  // the clock ticks
    cases.push_back({"a label's text", t, {{400, 900, 70, 30}}});
  }
  {
    auto t = Table();
    // Old and new place overlap, so one rectangle spans both: x from 100 to 210, 110 wide.
    t[3] = {8, {110, 160, 100, 140}};  // the column's top card moves right
    cases.push_back({"a card moves a little: one rectangle", t, {{100, 160, 110, 140}}});
  }
  {
    auto t = Table();
    t.erase(t.begin() + 5);  // one of the pile leaves: the one left looks the same
    cases.push_back({"one of two alike goes", t, {{700, 100, 100, 140}}});
  }
  {
    auto t = Table();
    // The cards span y 130 to 270 and 160 to 300. Only the shared part, 160 to 270, can look
    // different, hence a height of 110.
    std::swap(t[2], t[3]);  // the column's two top cards change places in the drawing order
    cases.push_back({"an order change: where they overlap", t, {{100, 160, 100, 110}}});
  }
  {
    auto t = Table();
    t.push_back({9, {10, 10, 20, 20}});
    t[6] = {7, {400, 900, 70, 30}};
    cases.push_back({"far apart: two rectangles", t, {{400, 900, 70, 30}, {10, 10, 20, 20}}});
  }
  {
    auto t = Table();
    t[0] = {10, kScreen};  // another felt
    cases.push_back({"the whole screen", t, {kScreen}});
  }
  for (const Case& c : cases) {
    std::vector<SDL_Rect> got = Damage(Table(), c.after, kScreen);
    EXPECT_EQ(got.size(), c.damaged.size()) << c.what;
    long long area = 0, wanted = 0;
    for (const SDL_Rect& r : got) area += static_cast<long long>(r.w) * r.h;
    for (const SDL_Rect& want : c.damaged) {
      wanted += static_cast<long long>(want.w) * want.h;
      EXPECT_TRUE(
          std::any_of(got.begin(), got.end(), [&](const SDL_Rect& r) { return Holds(r, want); }))
          << c.what << ": " << want;
    }
    // Half as much again is allowed: the label's 70 x 30 is 2100 pixels, so up to 3150 pass. Where
    // nothing changed the limit is 0.
    EXPECT_LE(area, wanted * 3 / 2) << c.what << ": no more than what changed";
  }
}

TEST(DamageTest, ManyChangesAreMergedOrDrawnWhole) {
  std::vector<Drawn> before, after;
  for (int i = 0; i < 20; ++i) {
    // Twenty separate spots, each with a new look at the same place, against a limit of four
    // rectangles passed below.
    before.push_back({std::uint64_t(100 + i), {i * 45, 0, 10, 10}});
    after.push_back({std::uint64_t(200 + i), {i * 45, 0, 10, 10}});
  }
  const auto merged = Damage(before, after, kScreen, 4);
  EXPECT_EQ(merged.size(), 4u);
  for (int i = 0; i < 20; ++i) {
    const SDL_Rect r{i * 45, 0, 10, 10};
    EXPECT_TRUE(
        std::any_of(merged.begin(), merged.end(), [&](const SDL_Rect& m) { return Holds(m, r); }))
        << "nothing changed is left out: " << r;
  }
  std::vector<Drawn> big = before;
  // One changed look now damages 900 x 900, 81% of the screen.
  for (auto& d : big) d.bounds = {0, 0, 900, 900};
  std::vector<Drawn> moved = big;
  moved[3].look = 999;
  EXPECT_EQ(Damage(big, moved, kScreen), (std::vector<SDL_Rect>{kScreen}))
      << "most of the screen: drawn whole";
  // The 300 one-pixel items cover very little, so here it is the number of differences, not their
  // area, that leads to a whole redraw.
  std::vector<Drawn> all(300);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = {i, {int(i), 0, 1, 1}};
  std::vector<Drawn> none;
  EXPECT_EQ(Damage(all, none, kScreen), (std::vector<SDL_Rect>{kScreen})) << "past the edits";
}

}  // namespace
