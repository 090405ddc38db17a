#include "engine/paint/paint.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "engine/core/log.h"

namespace engine::paint {

Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {0, 0, 0, 0};
  std::uint32_t word;
  std::memcpy(&word, &pixels[static_cast<std::size_t>(y) * stride + x * 4u], sizeof word);
  const float a = static_cast<float>(word >> 24) / 255.f;
  if (a == 0) return {0, 0, 0, 0};
  auto channel = [&](int shift) {
    return std::min(1.f, static_cast<float>((word >> shift) & 0xff) / 255.f / a);
  };
  return {channel(16), channel(8), channel(0), a};
}

Bitmap Render(const Painter& painter, int width, int height) {
  Bitmap bitmap;
  bitmap.width = std::max(1, width);
  bitmap.height = std::max(1, height);
  bitmap.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
  if (bitmap.stride <= 0) return Bitmap{};  // too wide for cairo
  // Zeroed memory is transparent ARGB32; cairo paints straight into the bitmap's pixels.
  bitmap.pixels.assign(static_cast<std::size_t>(bitmap.stride) * bitmap.height, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      bitmap.pixels.data(), CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.stride);
  cairo_t* cr = cairo_create(surface);
  PaintContext context{cr, bitmap.width, bitmap.height};
  if (painter) painter(context);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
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

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void SetColor(cairo_t* cr, Color c, float alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

}  // namespace engine::paint
