#include "engine/paint/paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/art.h"
#include "art/chart.h"
#include "engine/headless/harness.h"
#include "tests/art/pixels.h"

namespace {

using art_test::Ink;

class ArtPaintTest : public ::testing::Test {
 protected:
  engine::paint::Bitmap Paint(engine::SpriteId id, int w, int h) {
    const auto* sprite = harness_.world().sprites().Get(id);
    EXPECT_NE(sprite, nullptr);
    return engine::paint::Render(sprite->paint, w, h);
  }
  engine::paint::Bitmap Face(int theme, int card, int w = 150, int h = 206) {
    return Paint(sprites_.cardImages[theme * 52 + card], w, h);
  }
  static Ink IndexInk(const engine::paint::Bitmap& b, double x1, double y1) {
    return art_test::DominantInk([&](int x, int y) { return b.At(x, y); }, b.width, b.height, 0.0,
                                 0.0, x1, y1);
  }

  engine::headless::Harness harness_;
  const art::Sprites& sprites_ = art::RegisterSprites(harness_.world());
};

TEST_F(ArtPaintTest, CornerIndexIsPrintedInTheSuitsColour) {
  struct Case {
    int theme, card;
    Ink ink;
  } cases[] = {// classic: spades and clubs black, diamonds and hearts red (aces, pips and courts)
               {0, 0, Ink::Black},
               {0, 17, Ink::Black},
               {0, 12, Ink::Black},
               {0, 26, Ink::Red},
               {0, 35, Ink::Red},
               {0, 51, Ink::Red},
               // four colours: spades black, clubs green, diamonds blue, hearts red
               {2, 3, Ink::Black},
               {2, 13, Ink::Green},
               {2, 24, Ink::Green},
               {2, 26, Ink::Blue},
               {2, 36, Ink::Blue},
               {2, 45, Ink::Red},
               // large index: two colours again
               {1, 9, Ink::Black},
               {1, 22, Ink::Black},
               {1, 30, Ink::Red},
               {1, 50, Ink::Red}};
  for (const Case& c : cases) {
    const auto face = Face(c.theme, c.card);
    // The top-left corner holds the index only (courts' frames start further in).
    const Ink ink = IndexInk(face, c.theme == 1 ? 0.42 : 0.19, 0.27);
    EXPECT_EQ(ink, c.ink) << "theme " << c.theme << " card " << c.card << " drew "
                          << art_test::InkName(ink);
  }
}

TEST_F(ArtPaintTest, FacesPaintAtPhoneAndDesktopSizesWithRoundCornersAndTheIndexInside) {
  for (auto [w, h] : {std::pair{72, 99}, std::pair{200, 275}}) {
    for (int theme = 0; theme < art::kFaceThemes; ++theme) {
      const auto face = Face(theme, 39, w, h);  // the ace of hearts, red in every theme
      ASSERT_EQ(face.width, w);
      EXPECT_LT(face.At(0, 0).a, 0.2f) << "round corner, theme " << theme << " at " << w;
      EXPECT_LT(face.At(w - 1, h - 1).a, 0.2f);
      EXPECT_GT(face.At(w / 2, 1).a, 0.9f) << "the card reaches its top edge";
      EXPECT_GT(face.At(w / 2, h / 2).a, 0.99f);
      // Index in both corners: the top one upright, the bottom one turned.
      EXPECT_EQ(IndexInk(face, theme == 1 ? 0.42 : 0.19, 0.27), Ink::Red) << w;
      const Ink bottom = art_test::DominantInk([&](int x, int y) { return face.At(x, y); }, w, h,
                                               theme == 1 ? 0.58 : 0.81, 0.73, 1.0, 1.0);
      EXPECT_EQ(bottom, Ink::Red) << "theme " << theme << " at " << w;
    }
  }
}

TEST_F(ArtPaintTest, BacksDifferFromFacesAndFromEachOther) {
  std::vector<engine::paint::Bitmap> backs;
  for (auto id : sprites_.backImages) backs.push_back(Paint(id, 80, 110));
  const auto face = Face(0, 0, 80, 110);
  auto differs = [](const engine::paint::Bitmap& a, const engine::paint::Bitmap& b) {
    int different = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const engine::Color p = a.At(x, y), q = b.At(x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f) ++different;
      }
    return different > a.width * a.height / 4;
  };
  for (std::size_t i = 0; i < backs.size(); ++i) {
    EXPECT_TRUE(differs(backs[i], face)) << "back " << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(differs(backs[i], backs[j])) << i << j;
    // A white border, like a real card's.
    const engine::Color border = backs[i].At(40, 2);
    EXPECT_GT(std::min({border.r, border.g, border.b}), 0.85f) << "back " << i;
  }
}

TEST_F(ArtPaintTest, EveryPicturePaintsSomethingAndSurvivesDegenerateSizes) {
  const auto& book = harness_.world().sprites();
  for (engine::SpriteId id = 1; id <= static_cast<engine::SpriteId>(book.size()); ++id) {
    const auto* sprite = book.Get(id);
    // The size a renderer asks for may be tiny or empty; painting must never fail.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{3, 200}})
      engine::paint::Render(sprite->paint, w, h);
    const auto bitmap = engine::paint::Render(sprite->paint, 96, 96);
    int inked = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) inked += bitmap.At(x, y).a > 0.1f;
    EXPECT_GT(inked, 96 * 96 / 50) << sprite->name << " is empty";
  }
}

// The average colour of a small block, so the felt's grain does not decide a comparison.
engine::Color Around(const engine::paint::Bitmap& b, int cx, int cy) {
  engine::Color sum{0, 0, 0, 0};
  int n = 0;
  for (int y = std::max(0, cy - 6); y <= std::min(b.height - 1, cy + 6); ++y)
    for (int x = std::max(0, cx - 6); x <= std::min(b.width - 1, cx + 6); ++x, ++n) {
      const engine::Color c = b.At(x, y);
      sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
    }
  return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

TEST_F(ArtPaintTest, TableBackgroundsAreDistinctAndCoverTheScreen) {
  std::vector<engine::Color> middles;
  for (auto id : sprites_.backgrounds) {
    const auto b = Paint(id, 320, 180);
    EXPECT_GT(b.At(0, 0).a, 0.99f);
    EXPECT_GT(b.At(319, 179).a, 0.99f);
    const engine::Color mid = Around(b, 160, 80), corner = Around(b, 0, 0);
    // Lighter in the middle than in the corners: the vignette.
    EXPECT_GT(mid.r + mid.g + mid.b, corner.r + corner.g + corner.b + 0.1f);
    middles.push_back(mid);
  }
  for (std::size_t i = 0; i < middles.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const engine::Color a = middles[i], b = middles[j];
      EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.15f)
          << i << " " << j;
    }
}

// A table's background fills the screen, so it is painted in bands on several threads: each
// must come out as when painted whole.
TEST_F(ArtPaintTest, TableBackgroundsPaintedInBandsAreTheSameAsWhole) {
  for (auto id : sprites_.backgrounds) {
    const auto* sprite = harness_.world().sprites().Get(id);
    const auto whole = engine::paint::Render(sprite->paint, 1024, 576, 1);
    const auto banded = engine::paint::Render(sprite->paint, 1024, 576, 5);
    EXPECT_TRUE(whole.pixels == banded.pixels) << sprite->name;
  }
}

}  // namespace

namespace {

TEST_F(ArtPaintTest, TheWinTimesChartStandsEachBarAsTallAsItsTime) {
  engine::World& world = harness_.world();
  EXPECT_EQ(art::WinTimesChart(world, {}), engine::kNoSprite) << "no chart without a win";
  const engine::SpriteId chart = art::WinTimesChart(world, {60, 120, 240});
  EXPECT_EQ(art::WinTimesChart(world, {60, 120, 240}), chart) << "one picture per set";
  EXPECT_NE(art::WinTimesChart(world, {60, 120}), chart);
  const engine::paint::Bitmap b = Paint(chart, 500, 220);
  // The height of the ink in the middle of each bar's slot, from the baseline up.
  auto barHeight = [&](int slot) {
    const int x = static_cast<int>(6 + 48.8 * (slot + 0.5));
    int h = 0;
    for (int y = 205; y > 0 && b.At(x, y).a > 0.5f; --y) ++h;
    return h;
  };
  EXPECT_NEAR(barHeight(1), 2 * barHeight(0), 3);
  EXPECT_NEAR(barHeight(2), 2 * barHeight(1), 3);
  EXPECT_EQ(barHeight(3), 0) << "no bar past the last time";
}

}  // namespace
