/*
 * Runs painters on ARGB32 memory through cairo, and reads or saves the result. Render() allocates
 * a bitmap and passes it to RenderInto(), which clears the pixels and splits the rows into bands.
 * Each band is painted by PaintRows() on its own cairo surface, so no two threads write the same
 * row, and all have finished when the call returns.
 */
#include "engine/paint/paint.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine::paint {

// A point outside the picture, or an empty bitmap, gives transparent black.
Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {0, 0, 0, 0};
  std::uint32_t word;
  std::memcpy(&word, &pixels[static_cast<std::size_t>(y) * stride + x * 4u], sizeof word);
  const float a = static_cast<float>(word >> 24) / 255.f;
  // Leaves before the division by alpha below.
  if (a == 0) return {0, 0, 0, 0};
  // Colour is stored multiplied by alpha: a red byte of 64 under an alpha byte of 128 gives 64 /
  // 128 = 0.5. The cap at 1 covers a channel stored slightly above its alpha.
  auto channel = [&](int shift) {
    return std::min(1.f, static_cast<float>((word >> shift) & 0xff) / 255.f / a);
  };
  return {channel(16), channel(8), channel(0), a};
}

namespace {

// A picture this large (a table's background) is painted in bands on several threads.
constexpr long kBandedPixels = 512 * 1024;
constexpr int kMostBands = 8;
// Limits only the automatic choice of bands; a caller's own number may give shorter ones.
constexpr int kLeastBandRows = 64;

// The painter on rows [top, bottom) of the picture: its own cairo surface over those rows,
// moved up so the painter draws the whole picture and cairo keeps what falls in the band.
void PaintRows(const Painter& painter, std::uint8_t* pixels, int stride, int width, int height,
               int top, int bottom) {
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels + static_cast<std::size_t>(top) * stride,
                                          CAIRO_FORMAT_ARGB32, width, bottom - top, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, 0, -top);
  // The context carries the size of the whole picture, not of the band, so that every band lays
  // out the same drawing.
  PaintContext context{cr, width, height};
  if (painter) painter(context);
  cairo_destroy(cr);
  // The memory belongs to the caller: flush completes pending drawing into it, and finish ends the
  // surface's use of it.
  cairo_surface_flush(surface);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

}  // namespace

void RenderInto(const Painter& painter, std::uint8_t* pixels, int stride, int width, int height,
                int bands) {
  // The stride may be wider than the row; the bytes past `width` * 4 are not cleared.
  if (!pixels || width < 1 || height < 1 || stride < width * 4) return;
  // Zeroed memory is transparent ARGB32; cairo paints straight into the pixels.
  for (int y = 0; y < height; ++y)
    std::memset(pixels + static_cast<std::size_t>(y) * stride, 0,
                static_cast<std::size_t>(width) * 4);
  if (bands <= 0) {
    const long area = static_cast<long>(width) * height;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // On 4 cores, 1920 x 1080 gives min(4, 8, 16) = 4 bands. A picture of 16384 x 32 gives 32 / 64
    // = 0, which the clamp below raises to 1.
    bands = area < kBandedPixels ? 1 : std::min({cores, kMostBands, height / kLeastBandRows});
  }
  bands = std::clamp(bands, 1, height);
  // Multiplying before dividing makes the bands meet without gaps and end exactly at `height`: 100
  // rows in 3 bands split at 0, 33, 66 and 100.
  auto rows = [&](int band) { return static_cast<int>(static_cast<long>(height) * band / bands); };
  std::vector<std::thread> others;
  for (int band = 1; band < bands; ++band)
    others.emplace_back(PaintRows, std::cref(painter), pixels, stride, width, height, rows(band),
                        rows(band + 1));
  // The calling thread paints the first band itself, so one band starts no thread.
  PaintRows(painter, pixels, stride, width, height, 0, rows(1));
  // The threads hold a reference to the painter and write to the caller's pixels, so they must be
  // joined before returning.
  for (std::thread& t : others) t.join();
}

// Sizes below 1 are raised to 1. An empty bitmap comes back only when cairo has no stride for the
// width, and WritePng() then refuses it.
Bitmap Render(const Painter& painter, int width, int height, int bands) {
  Bitmap bitmap;
  bitmap.width = std::max(1, width);
  bitmap.height = std::max(1, height);
  bitmap.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
  if (bitmap.stride <= 0) return Bitmap{};  // too wide for cairo
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.stride) * bitmap.height);
  RenderInto(painter, bitmap.pixels.data(), bitmap.stride, bitmap.width, bitmap.height, bands);
  return bitmap;
}

bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  if (bitmap.pixels.empty()) {
    Log::Error("paint: no picture to write to ", file.string());
    return false;
  }
  // cairo only reads the pixels here, though its signature asks for writable ones.
  auto* pixels = const_cast<std::uint8_t*>(bitmap.pixels.data());
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      pixels, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.stride);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Error("paint: could not write ", file.string(), ": ", cairo_status_to_string(status));
    return false;
  }
  return true;
}

// The radius is held to half the shorter side: 30 on a 100 x 40 box becomes 20, which makes the
// short ends half circles.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  const double pi = std::numbers::pi;
  // Without a new sub-path, the first arc would be joined by a line to the context's current
  // point.
  cairo_new_sub_path(cr);
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  // The arcs run clockwise from the top right corner. cairo_arc joins each to the last with a
  // straight line, and closing the path adds the top edge.
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// The two alphas multiply: 0.5 and 0.5 paint at 0.25.
void SetColor(cairo_t* cr, Color c, float alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

}  // namespace engine::paint
