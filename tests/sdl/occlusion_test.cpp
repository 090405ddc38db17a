/*
 * Checks how covered parts of pictures are left out of drawing. Occlusion is reset for each frame
 * and told of covers one by one, then asked what still shows of a picture beneath them.
 * SplitAtCorners cuts the part to be drawn into opaque pieces and blended corners.
 */
#include "engine/sdl/occlusion.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sdl/rects.h"

using engine::sdl::CopyPiece;
using engine::sdl::Occlusion;
using engine::sdl::SplitAtCorners;

namespace {

// On a 1000 x 1000 screen a card 100 x 140 at (100, 100) covers all but its 10-pixel corners.
TEST(OcclusionTest, LeavesWhatShowsOfAPictureUnderOthers) {
  struct Case {
    const char* what;
    SDL_Rect under;
    SDL_Rect visible;
  };
  // The answer is a single rectangle, so a cover only helps when it cuts off a whole side. The
  // column card spans y 70 to 210 and is covered from 110, below the corners, which leaves 40
  // rows. A remainder in two parts or an L is returned uncut.
  const Case cases[] = {
      {"wholly under its opaque middle", {120, 150, 50, 50}, {0, 0, 0, 0}},
      {"the card above in a column: its top shows down to the corners",
       {100, 70, 100, 140},
       {100, 70, 100, 40}},
      {"the card beside in a fan: its left shows", {60, 100, 100, 140}, {60, 100, 50, 140}},
      {"reaching past it on both sides: all of it", {50, 150, 300, 20}, {50, 150, 300, 20}},
      {"an L-shaped remainder stays whole", {150, 200, 100, 100}, {150, 200, 100, 100}},
      {"partly off the screen: the part on it", {-50, 500, 100, 100}, {0, 500, 50, 100}},
      {"off the screen", {1000, 0, 10, 10}, {0, 0, 0, 0}},
  };
  Occlusion o;
  o.Reset({0, 0, 1000, 1000});
  o.CoverCornered({100, 100, 100, 140}, 10, 1);
  for (const Case& c : cases) {
    SDL_Rect v = o.Visible(c.under);
    // An empty result may carry any position, so it is made plain zero before comparing.
    if (v.w == 0 || v.h == 0) v = {0, 0, 0, 0};
    EXPECT_EQ(v, c.visible) << c.what;
    EXPECT_EQ(o.Hides(c.under), c.visible.w == 0) << c.what;
  }
  // A card exactly under one of the same outline shows only through the corners' edge.
  EXPECT_TRUE(o.SameOutlineAbove({100, 100, 100, 140}, 1));
  EXPECT_FALSE(o.SameOutlineAbove({100, 100, 100, 140}, 2)) << "another outline";
  EXPECT_FALSE(o.SameOutlineAbove({101, 100, 100, 140}, 1)) << "not exactly under";
}

TEST(OcclusionTest, CoversAddUpOneAfterAnother) {
  Occlusion o;
  o.Reset({0, 0, 1000, 1000});
  o.Cover({0, 0, 1000, 100});    // a strip along the top
  o.Cover({0, 900, 1000, 100});  // and along the bottom
  // The picture spans y 50 to 950; the strips take 50 rows at each end and leave 100 to 900.
  EXPECT_EQ(o.Visible({10, 50, 20, 900}), (SDL_Rect{10, 100, 20, 800}));
  o.Cover({0, 0, 500, 1000});  // the left half
  // The strips cut the height as before, and the left half then takes x 400 to 500.
  EXPECT_EQ(o.Visible({400, 50, 200, 900}), (SDL_Rect{500, 100, 100, 800}));
  EXPECT_TRUE(o.Hides({10, 50, 20, 900}));
  o.Reset({0, 0, 1000, 1000});
  EXPECT_FALSE(o.Hides({10, 50, 20, 900})) << "a new frame starts uncovered";
}

// The pieces cover the part exactly once, and only the corners blend.
TEST(OcclusionTest, SplitsAPictureIntoItsOpaqueMiddleAndBlendedCorners) {
  // The whole picture, its top 40 rows, a piece of the middle, and a bottom left part that holds
  // one corner and some opaque pixels.
  const SDL_Rect parts[] = {{0, 0, 100, 140}, {0, 0, 100, 40}, {30, 60, 20, 20}, {0, 120, 15, 20}};
  for (const SDL_Rect& part : parts) {
    CopyPiece pieces[7];
    const int n = SplitAtCorners(part, 100, 140, 10, pieces);
    // Counts how often each pixel is drawn. A blended pixel drawn twice would come out too strong,
    // and one left out would show as a hole.
    std::vector<int> hits(100 * 140, 0);
    for (int i = 0; i < n; ++i) {
      const SDL_Rect& r = pieces[i].rect;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          ++hits[y * 100 + x];
          const bool corner = (x < 10 || x >= 90) && (y < 10 || y >= 130);
          EXPECT_EQ(pieces[i].blend, corner) << part << " at " << x << "," << y;
        }
    }
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool in = x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
        // An assertion, so the test stops at the first wrong pixel and does not report thousands.
        ASSERT_EQ(hits[y * 100 + x], in ? 1 : 0) << part << " at " << x << "," << y;
      }
  }
  CopyPiece pieces[7];
  // Four corners, the strips between them at top and bottom, and the full-width band: seven is
  // what the array must hold.
  EXPECT_EQ(SplitAtCorners({0, 0, 100, 140}, 100, 140, 10, pieces), 7);
  EXPECT_EQ(SplitAtCorners({30, 60, 20, 20}, 100, 140, 10, pieces), 1) << "the middle alone";
}

}  // namespace
