#include "art/backgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/draw.h"

namespace art {
namespace {

using engine::Color;

struct Felt {
  Color centre, edge;
};

Felt FeltFor(Background b) {
  switch (b) {
    case Background::GreenFelt:
      return {Color::Rgb(40, 124, 74), Color::Rgb(12, 60, 34)};
    case Background::Blue:
      return {Color::Rgb(38, 96, 158), Color::Rgb(12, 36, 76)};
    case Background::Dark:
      return {Color::Rgb(58, 62, 68), Color::Rgb(16, 18, 22)};
    case Background::Wine:
      return {Color::Rgb(132, 36, 56), Color::Rgb(48, 10, 22)};
  }
  return {Color::Rgb(40, 124, 74), Color::Rgb(12, 60, 34)};
}

std::uint32_t NextRandom(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// A tile of light and dark flecks, the felt's grain. Made once from a fixed seed and repeated
// across the screen, which keeps a full-screen background to a couple of fills.
cairo_surface_t* GrainTile(int size, std::uint32_t seed, double strength) {
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_surface_flush(tile);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  std::uint32_t s = seed;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      // Two uniform draws make a soft, centre-weighted spread of light and dark.
      const double v = ((NextRandom(s) & 0xffff) + (NextRandom(s) & 0xffff)) / 65535.0 - 1.0;
      const auto a = static_cast<std::uint32_t>(std::min(255.0, std::abs(v) * strength * 255));
      const std::uint32_t grey = v > 0 ? a : 0;  // premultiplied white, or black
      row[x] = (a << 24) | (grey << 16) | (grey << 8) | grey;
    }
  }
  cairo_surface_mark_dirty(tile);
  return tile;
}

cairo_surface_t* SharedGrain() {
  // Never freed: the tile lives as long as the program and stays reachable.
  static cairo_surface_t* grain = GrainTile(256, 0x9e3779b9u, 0.10);
  return grain;
}

// Smooth value noise on a lattice of `cell` pixels: the felt's broad, uneven mottling.
class Mottle {
 public:
  explicit Mottle(double cell) : cell_(cell) {
    std::uint32_t s = 0x85ebca6bu;
    for (float& v : lattice_) v = (NextRandom(s) & 0xffff) / 65535.f * 2 - 1;
  }
  float At(double x, double y) const {
    const double u = x / cell_, v = y / cell_;
    const int i = static_cast<int>(u), j = static_cast<int>(v);
    const float fu = static_cast<float>(u - i), fv = static_cast<float>(v - j);
    auto l = [&](int a, int b) { return lattice_[(b & 63) * 64 + (a & 63)]; };
    const float top = l(i, j) + (l(i + 1, j) - l(i, j)) * fu;
    const float bottom = l(i, j + 1) + (l(i + 1, j + 1) - l(i, j + 1)) * fu;
    return top + (bottom - top) * fv;
  }

 private:
  double cell_;
  float lattice_[64 * 64];
};

// The light and the mottling change slowly across the table, so they are worked out on a
// coarse grid of pixels and stretched smoothly over the screen. Only the grid's rows
// [top, bottom) are made: a background painted in bands makes each band's own.
constexpr int kCoarse = 8;

cairo_surface_t* CoarseFelt(const Felt& felt, int width, int height, int top, int bottom) {
  const int w = width / kCoarse + 2, h = bottom - top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const double cx = width / 2.0, cy = height * 0.45, r = std::hypot(width, height) * 0.62;
  const Mottle mottle(std::max(width, height) / 40.0);
  auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const double px = x * kCoarse, py = (top + y) * kCoarse;
      // Full light in the middle, falling off smoothly (quadratically) to the edge colour.
      const float d = static_cast<float>(std::min(1.0, std::hypot(px - cx, py - cy) / r));
      const float t = d * d * (1.6f - 0.6f * d);
      const float m = 1 + 0.05f * mottle.At(px, py);
      auto channel = [&](float centre, float edge) {
        return static_cast<std::uint32_t>(std::clamp(mix(centre, edge, t) * m, 0.f, 1.f) * 255);
      };
      row[x] = 0xff000000u | channel(felt.centre.r, felt.edge.r) << 16 |
               channel(felt.centre.g, felt.edge.g) << 8 | channel(felt.centre.b, felt.edge.b);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

void PaintBackground(engine::PaintContext& ctx, int background) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  const Felt felt = FeltFor(static_cast<Background>(std::clamp(background, 0, 3)));
  cairo_save(cr);
  // The grid rows the painted rows need, with two more each side for the smoothing.
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  const int rows = ctx.height / kCoarse + 2;
  const int top = std::clamp(static_cast<int>(std::floor(y0 / kCoarse)) - 2, 0, rows - 1);
  const int bottom = std::clamp(static_cast<int>(std::ceil(y1 / kCoarse)) + 2, top + 1, rows);
  cairo_surface_t* coarse = CoarseFelt(felt, ctx.width, ctx.height, top, bottom);
  cairo_save(cr);
  cairo_scale(cr, kCoarse, kCoarse);
  cairo_set_source_surface(cr, coarse, 0, top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(coarse);
  // The grain, at the screen's own pixels.
  cairo_pattern_t* grain = cairo_pattern_create_for_surface(SharedGrain());
  cairo_pattern_set_extend(grain, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(grain, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, grain);
  cairo_paint(cr);
  cairo_pattern_destroy(grain);
  cairo_restore(cr);
}

void PaintTableSwatch(engine::PaintContext& ctx, int background) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  const double line = std::max(1.5, std::min(ctx.width, ctx.height) * 0.03);
  const double r = std::min(ctx.width, ctx.height) * 0.14;
  cairo_save(cr);
  draw::RoundedRect(cr, line / 2, line / 2, ctx.width - line, ctx.height - line, r);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  PaintBackground(ctx, background);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace art
