/*
 * Draws small pictures in memory and checks them by reading pixels back, with no stored reference
 * images. Most tests hand Render a painter callback and a size, then probe the returned Bitmap
 * through At, which gives colour not dimmed by alpha. The text tests compare what is drawn with
 * what the measuring calls report, so the two must agree on wrapping and size. The PNG test sends
 * a bitmap through a temporary file and compares raw bytes. No state passes from one test to
 * another.
 */
#include "engine/paint/paint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace engine::paint {
namespace {

// Compares each channel on its own, alpha included. The slack covers rounding in 8-bit
// premultiplied storage: 0.2 at half alpha is stored as 25 or 26 over 128 and reads back as about
// 0.195 or 0.203.
bool Near(Color a, Color b, float tolerance = 0.02f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(Render, PaintsTheShapeOnATransparentSurfaceOfTheAskedSize) {
  // A half-transparent blue square at (10,5), 20x10 pixels, on a 40x30 picture.
  const Bitmap b = Render(
      [](PaintContext& pc) {
        EXPECT_EQ(pc.width, 40);
        EXPECT_EQ(pc.height, 30);
        SetColor(pc.cr, {0.2f, 0.4f, 1.f, 1.f}, 0.5f);
        cairo_rectangle(pc.cr, 10, 5, 20, 10);
        cairo_fill(pc.cr);
      },
      40, 30);
  ASSERT_EQ(b.width, 40);
  ASSERT_EQ(b.height, 30);
  // Rows may be padded, so the stride is only bounded from below, here by 160 bytes.
  ASSERT_GE(b.stride, 40 * 4);
  EXPECT_TRUE(Near(b.At(10, 5), {0.2f, 0.4f, 1.f, 0.5f}));   // first pixel inside
  EXPECT_TRUE(Near(b.At(29, 14), {0.2f, 0.4f, 1.f, 0.5f}));  // last pixel inside
  // The square covers columns 10 to 29 and rows 5 to 14, so the first four points lie one step
  // left, right, above and below it. Its edges fall on whole pixels, so no smoothing spills over
  // and alpha must be exactly 0.
  for (auto [x, y] : {std::pair{9, 5}, {30, 14}, {10, 4}, {29, 15}, {0, 0}, {39, 29}})
    EXPECT_EQ(b.At(x, y).a, 0) << x << "," << y;
  EXPECT_EQ(b.At(-1, 0).a, 0);  // outside the bitmap reads as transparent, never crashes
  EXPECT_EQ(b.At(40, 0).a, 0);
}

// A large picture is painted in bands on several threads: it must come out as when painted
// whole, whatever the painter draws across the bands' edges; only where an edge is smoothed
// right at a band's first row may a channel differ by its last bit.
TEST(Render, APicturePaintedInBandsIsThePicturePaintedWhole) {
  std::mutex lock;
  std::set<std::thread::id> threads;
  const Painter painter = [&](PaintContext& pc) {
    {
      // Bands may call the painter at the same time, and the set is shared between them. The lock
      // ends before the drawing starts, so the bands can still paint in parallel.
      std::lock_guard guard(lock);
      threads.insert(std::this_thread::get_id());
    }
    // The geometry is computed from pc.width and pc.height, so the bands fit together only if each
    // is given the size of the whole picture. The slanted, partly transparent gradient makes a
    // shifted band show up.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, pc.width * 0.3, pc.height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.1, 0.4, 0.2);
    cairo_pattern_add_color_stop_rgba(sky, 1, 0.7, 0.2, 0.5, 0.6);
    cairo_set_source(pc.cr, sky);
    cairo_paint(pc.cr);
    cairo_pattern_destroy(sky);
    // The group makes the painter use an intermediate surface, which must also line up across
    // bands. The disc spans rows 91 to 609 and ends up with an alpha of 0.8 * 0.7 = 0.56 over the
    // sky.
    cairo_push_group(pc.cr);
    cairo_arc(pc.cr, pc.width / 2.0, pc.height / 2.0, pc.height * 0.37, 0, 6.3);
    SetColor(pc.cr, {1, 1, 1, 1}, 0.8f);
    cairo_fill(pc.cr);
    cairo_pop_group_to_source(pc.cr);
    cairo_paint_with_alpha(pc.cr, 0.7);
    DrawText(pc.cr, "Klondike", pc.width / 2.0, pc.height * 0.51, pc.height * 0.1,
             {0.1f, 0.1f, 0.1f, 1});
  };
  const Bitmap whole = Render(painter, 1000, 700, 1);
  // Forgets the thread that painted the whole picture, so that the count below covers the banded
  // run alone.
  threads.clear();
  const Bitmap banded = Render(painter, 1000, 700);  // 700 000 pixels: in bands
  // hardware_concurrency may return 1, or 0 when unknown; the bound then drops with it and the
  // test still passes on such a machine.
  EXPECT_GE(threads.size(), std::min(2u, std::thread::hardware_concurrency()));
  for (int bands : {0, 3, 7}) {
    // 0 stands for the picture already painted with the default banding. The conditional yields a
    // temporary, which the const reference keeps alive for the whole pass.
    const Bitmap& b = bands ? Render(painter, 1000, 700, bands) : banded;
    ASSERT_EQ(b.pixels.size(), whole.pixels.size());
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < b.pixels.size(); ++i) {
      const int d = std::abs(int(b.pixels[i]) - int(whole.pixels[i]));
      differ += d != 0;
      most = std::max(most, d);
    }
    EXPECT_LE(most, 1) << bands << " bands";
    // Counts channel bytes, not pixels: 32 bytes are eight pixels with all four channels off.
    EXPECT_LE(differ, 8 * 4) << bands << " bands";
  }
}

TEST(Render, RoundedRectLeavesTheCornersOut) {
  const Bitmap b = Render(
      [](PaintContext& pc) {
        RoundedRectPath(pc.cr, 0, 0, pc.width, pc.height, 20);
        SetColor(pc.cr, {1, 0, 0, 1});
        cairo_fill(pc.cr);
      },
      100, 60);
  // The corner arc is centred on (20,20) with radius 20. The middle of pixel (1,1) is about 26
  // away from it, so the pixel stays empty; (98,58) mirrors this at the opposite corner.
  EXPECT_EQ(b.At(1, 1).a, 0);
  EXPECT_EQ(b.At(98, 58).a, 0);
  EXPECT_TRUE(Near(b.At(50, 1), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(b.At(1, 30), {1, 0, 0, 1}));
}

// Counts the nearly opaque pixels and checks the colour of each. Smoothed glyph edges are skipped,
// and the pixel's own alpha is put into the expected colour so that only red, green and blue are
// compared.
int CountInked(const Bitmap& b, Color colour) {
  int inked = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const Color c = b.At(x, y);
      if (c.a > 0.9f) {
        EXPECT_TRUE(Near(c, {colour.r, colour.g, colour.b, c.a}, 0.05f)) << x << "," << y;
        ++inked;
      }
    }
  return inked;
}

TEST(Text, RendersInkOfTheGivenColourInsideTheMeasuredBox) {
  TextStyle style;
  style.sizePx = 32;
  style.color = {0.8f, 0.1f, 0.3f, 1};
  const Bitmap b = RenderText("Klondike", style);
  int w = 0, h = 0;
  MeasureText("Klondike", style, &w, &h);
  EXPECT_EQ(b.width, w);
  EXPECT_EQ(b.height, h);
  EXPECT_GE(h, 32);  // a line is at least as tall as the font size
  EXPECT_LT(h, 32 * 2);
  // Without a minimum count a blank bitmap would pass, as CountInked would have no pixel to check.
  EXPECT_GT(CountInked(b, style.color), 100);
}

TEST(Text, WidthGrowsWithTheTextAndWrapsToTheWrapWidth) {
  TextStyle style;
  style.sizePx = 20;
  int w1 = 0, w2 = 0, h1 = 0, h2 = 0;
  MeasureText("Moves", style, &w1, &h1);
  MeasureText("Moves Moves Moves", style, &w2, &h2);
  EXPECT_GT(w2, 2 * w1);
  EXPECT_EQ(h1, h2);

  // Wide enough for one word but not for two, so each of the three words must take its own line.
  style.wrapWidth = static_cast<float>(w1 + 10);
  int ww = 0, wh = 0;
  MeasureText("Moves Moves Moves", style, &ww, &wh);
  EXPECT_EQ(ww, w1 + 10);     // the box is the wrap width...
  EXPECT_GE(wh, 3 * h1 - 3);  // ...and the words went onto three lines
  style.bold = true;
  int bw = 0;
  // Zero turns wrapping off again; otherwise the result would be the width of the box, not of the
  // bold word.
  style.wrapWidth = 0;
  MeasureText("Moves", style, &bw, nullptr);
  EXPECT_GT(bw, w1);
}

TEST(Text, AlignmentPlacesWrappedLinesInTheBox) {
  // One short word in a wide box: its ink starts at the left, the middle or the right.
  auto firstInkedColumn = [](TextAlign align) {
    TextStyle style;
    style.sizePx = 20;
    style.wrapWidth = 300;
    style.align = align;
    const Bitmap b = RenderText("ace", style);
    // Columns are the outer loop, so the first hit is the leftmost ink. A bitmap without ink gives
    // -1, which fails the lower bound of each alignment.
    for (int x = 0; x < b.width; ++x)
      for (int y = 0; y < b.height; ++y)
        if (b.At(x, y).a > 0.5f) return x;
    return -1;
  };
  const int left = firstInkedColumn(TextAlign::Left);
  const int centre = firstInkedColumn(TextAlign::Center);
  const int right = firstInkedColumn(TextAlign::Right);
  EXPECT_GE(left, 0);
  EXPECT_LT(left, 5);
  // The middle of the box is column 150, and centred ink has to start a little before it.
  EXPECT_GT(centre, 120);
  EXPECT_LT(centre, 150);
  EXPECT_GT(right, 250);
}

TEST(Text, PangoMetricsFollowTheGlyphsAndScaleWithTheSize) {
  const PangoTextMetrics metrics;
  EXPECT_GT(metrics.Width("WWWW", 20, false), 1.5f * metrics.Width("iiii", 20, false));
  // The tight tolerance rules out widths rounded to whole pixels: 20.6 and 41.2 would become 21
  // and 41, not 21 and 42.
  EXPECT_NEAR(metrics.Width("Score", 40, false), 2 * metrics.Width("Score", 20, false), 0.01f);
  EXPECT_GT(metrics.Width("Score", 20, true), metrics.Width("Score", 20, false));
  EXPECT_EQ(metrics.Width("", 20, false), 0);
  // Agrees with what RenderText makes at that size, within the rounding to whole pixels.
  TextStyle style;
  style.sizePx = 30;
  int w = 0;
  MeasureText("Score", style, &w, nullptr);
  EXPECT_NEAR(metrics.Width("Score", 30, false), w, 2);
}

TEST(Text, DrawTextCentresTheInkOnThePoint) {
  const Bitmap b = Render(
      [](PaintContext& pc) {
        DrawText(pc.cr, "K", 50, 40, 30, {0, 0, 0, 1}, true);
      },
      100, 80);
  // The limits start inside out, so if nothing was drawn maxX is still -1 and the assertion below
  // stops the test.
  int minX = 100, maxX = -1, minY = 80, maxY = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.At(x, y).a > 0.5f) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0);
  EXPECT_NEAR((minX + maxX) / 2.0, 50, 2);
  EXPECT_NEAR((minY + maxY) / 2.0, 40, 2);
}

TEST(WritePng, KeepsEveryPixelWithItsAlphaAndReportsAFileItCannotWrite) {
  const Bitmap b = Render(
      [](PaintContext& pc) {
        SetColor(pc.cr, {0.9f, 0.3f, 0.1f, 1.f}, 0.5f);
        cairo_rectangle(pc.cr, 3, 2, 6, 4);
        cairo_fill(pc.cr);
      },
      12, 9);
  const auto file = std::filesystem::temp_directory_path() /
                    ("klondike-paint-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(WritePng(b, file));
  cairo_surface_t* back = cairo_image_surface_create_from_png(file.c_str());
  // The surface already holds the pixels in memory, so the file can go before the assertions, and
  // a failing one leaves nothing behind.
  std::filesystem::remove(file);
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(back), 12);
  ASSERT_EQ(cairo_image_surface_get_height(back), 9);
  const unsigned char* data = cairo_image_surface_get_data(back);
  const int stride = cairo_image_surface_get_stride(back);
  // Goes pixel by pixel because the two strides may differ and padding bytes have no defined
  // content.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_EQ(std::memcmp(data + y * stride + x * 4, &b.pixels[y * b.stride + x * 4], 4), 0)
          << x << "," << y;
  cairo_surface_destroy(back);

  EXPECT_FALSE(WritePng(b, std::filesystem::temp_directory_path() / "no-such-folder" / "x.png"));
  EXPECT_FALSE(WritePng(Bitmap{}, file));
}

}  // namespace
}  // namespace engine::paint
