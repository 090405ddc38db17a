// The pictures of the theme dialog's tables and of the how-to-play guide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "engine/headless/harness.h"
#include "engine/paint/paint.h"

namespace {

// Pictures are rendered directly from the sprites' paint routines, so no renderer or window takes
// part.
class ScreensArtTest : public ::testing::Test {
 protected:
  // An unregistered id records a failure but does not stop the test. The caller then gets a
  // default bitmap, which is why the guide test asserts the width before it reads pixels.
  engine::paint::Bitmap Paint(engine::SpriteId id, int w, int h) {
    const auto* sprite = harness_.world().sprites().Get(id);
    EXPECT_NE(sprite, nullptr);
    return sprite ? engine::paint::Render(sprite->paint, w, h) : engine::paint::Bitmap{};
  }
  // The share of the picture's pixels for which `test` holds.
  template <typename Test>
  static double Share(const engine::paint::Bitmap& b, Test test) {
    int count = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) count += test(b.At(x, y)) ? 1 : 0;
    // The bitmap must have an area above zero, since it is the divisor.
    return double(count) / (b.width * b.height);
  }
  // The darkest channel decides, so a tinted white such as (1, 1, 0.85) does not count as paper.
  static bool Paper(engine::Color c) { return c.a > 0.99f && std::min({c.r, c.g, c.b}) > 0.9f; }
  // Green must lead red by more than 0.1 but blue by any amount: (0.1, 0.4, 0.3) counts as felt.
  static bool Felt(engine::Color c) { return c.a > 0.99f && c.g > c.r + 0.1f && c.g > c.b; }
  // Walks the size of `a` and reads the same places in `b`, so both must have the same size. Alpha
  // is ignored. The channel differences are added up: 0.11 in each gives 0.33 and counts, 0.09 in
  // each gives 0.27 and does not.
  static double Differing(const engine::paint::Bitmap& a, const engine::paint::Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const engine::Color p = a.At(x, y), q = b.At(x, y);
        count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f ? 1 : 0;
      }
    return double(count) / (a.width * a.height);
  }

  engine::headless::Harness harness_;
  // Must stay below `harness_`: members are initialised in the order of declaration, and this one
  // needs the world.
  const art::Sprites& sprites_ = art::RegisterSprites(harness_.world());
};

TEST_F(ScreensArtTest, EveryGuidePageIsATableWithCardsOnItAndAPictureOfItsOwn) {
  for (float zoom : {0.6f, 1.f, 2.5f}) {
    const int w = std::lround(art::kGuidePictureWidth * zoom);
    const int h = std::lround(art::kGuidePictureHeight * zoom);
    engine::paint::Bitmap pages[art::kGuidePages];
    for (int page = 0; page < art::kGuidePages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1) + " at " + std::to_string(w));
      pages[page] = Paint(sprites_.guidePictures[page], w, h);
      ASSERT_EQ(pages[page].width, w);
      EXPECT_EQ(pages[page].At(0, 0).a, 0) << "rounded corners";
      EXPECT_EQ(pages[page].At(w - 1, h - 1).a, 0) << "rounded corners";
      EXPECT_GT(Share(pages[page], Felt), 0.4) << "mostly the table";
      EXPECT_GT(Share(pages[page], Paper), 0.04) << "card faces on it";
      // Looking back at earlier pages compares each pair once; the first page has nothing to
      // compare with.
      for (int other = 0; other < page; ++other)
        EXPECT_GT(Differing(pages[page], pages[other]), 0.05) << "like page " << other + 1;
    }
  }
}

TEST_F(ScreensArtTest, EachTableTileShowsItsOwnTable) {
  const int w = 104, h = 68;
  for (int b = 0; b < art::kBackgrounds; ++b) {
    SCOPED_TRACE("table " + std::to_string(b));
    const engine::paint::Bitmap tile = Paint(sprites_.tableSwatches[b], w, h);
    const engine::paint::Bitmap table = Paint(sprites_.backgrounds[b], w, h);
    EXPECT_EQ(tile.At(0, 0).a, 0) << "rounded corners";
    // Tile and table are painted at the same size, so their centres show the same spot of the
    // design.
    const engine::Color inside = tile.At(w / 2, h / 2), felt = table.At(w / 2, h / 2);
    EXPECT_NEAR(inside.r, felt.r, 0.02f);
    EXPECT_NEAR(inside.g, felt.g, 0.02f);
    EXPECT_NEAR(inside.b, felt.b, 0.02f);
    for (int other = 0; other < b; ++other) {
      const engine::Color o = Paint(sprites_.tableSwatches[other], w, h).At(w / 2, h / 2);
      EXPECT_GT(std::abs(o.r - inside.r) + std::abs(o.g - inside.g) + std::abs(o.b - inside.b),
                0.15f)
          << "like table " << other;
    }
  }
}

}  // namespace
