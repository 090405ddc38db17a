#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/sprites.h"
#include "engine/core/visual.h"

namespace engine {

// A cairo surface of `width` x `height` pixels to paint one picture on. Painters draw in
// pixels with (0,0) at the top left; the surface starts fully transparent.
struct PaintContext {
  cairo_t* cr = nullptr;
  int width = 0;
  int height = 0;
};

namespace paint {

// Pixels in cairo's ARGB32 (premultiplied, native-endian 32-bit words), rows of `stride`
// bytes.
struct Bitmap {
  int width = 0, height = 0, stride = 0;
  std::vector<std::uint8_t> pixels;
  // Un-premultiplied colour of one pixel, for tests.
  Color At(int x, int y) const;
};

// Runs a painter on a fresh surface of the given size. A large picture (a background) is
// painted in `bands` of rows on as many threads at once (0: as many as pay for its size), the
// painter drawing the whole of it each time and cairo keeping each band's rows: a painter
// draws only from its context and is safe to run on several threads at once.
Bitmap Render(const Painter& painter, int width, int height, int bands = 0);
// The same into `width` x `height` ARGB32 pixels at `pixels`, rows `stride` bytes apart (a
// texture's own memory), which it first makes transparent.
void RenderInto(const Painter& painter, std::uint8_t* pixels, int stride, int width, int height,
                int bands = 0);
// Writes the bitmap to `file` as a PNG with its alpha. False, logged, when it could not.
bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file);

// Text with Pango: one line (or wrapped to `wrapWidth` pixels when > 0), DejaVu Sans.
struct TextStyle {
  float sizePx = 16;
  Color color{0, 0, 0, 1};
  TextAlign align = TextAlign::Center;
  float wrapWidth = 0;
  bool bold = false;
};
Bitmap RenderText(const std::string& text, const TextStyle& style);
// Loads the fonts on another thread (fontconfig's configuration, the font files), so the
// first text laid out does not wait for them. Text laid out meanwhile waits for what is left.
void PrepareFonts();
// The size in pixels that RenderText would make.
void MeasureText(const std::string& text, const TextStyle& style, int* width, int* height);

// Cairo path helpers for painters.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void SetColor(cairo_t* cr, Color c, float alpha = 1);
// Lays out text centred on (cx, cy) in the current cairo context.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double sizePx, Color c,
              bool bold = false);

// Text widths from the real fonts, for layout in node units.
class PangoTextMetrics : public TextMetrics {
 public:
  float Width(const std::string& text, float fontSize, bool bold) const override;
};

}  // namespace paint
}  // namespace engine
