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

// A tile of light and dark specks, the felt's grain. Made once from a fixed seed and repeated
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

struct Tiles {
  cairo_surface_t* grain;
  cairo_surface_t* mottle;
};

const Tiles& SharedTiles() {
  // Never freed: the tiles live as long as the program and stay reachable.
  static const Tiles* tiles =
      new Tiles{GrainTile(256, 0x9e3779b9u, 0.16), GrainTile(32, 0x85ebca6bu, 0.9)};
  return *tiles;
}

void PaintTile(cairo_t* cr, cairo_surface_t* tile, double scale, cairo_filter_t filter,
               double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, filter);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, 1 / scale, 1 / scale);
  cairo_pattern_set_matrix(p, &m);
  cairo_set_source(cr, p);
  cairo_paint_with_alpha(cr, alpha);
  cairo_pattern_destroy(p);
}

}  // namespace

void PaintBackground(engine::PaintContext& ctx, int background) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  const double w = ctx.width, h = ctx.height;
  const Felt felt = FeltFor(static_cast<Background>(std::clamp(background, 0, 3)));
  cairo_save(cr);
  // The light falls on the middle of the table and fades towards the edges.
  const double cx = w / 2, cy = h * 0.45, r = std::hypot(w, h) * 0.62;
  cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(light, 0, felt.centre.r, felt.centre.g, felt.centre.b);
  cairo_pattern_add_color_stop_rgb(light, 0.55, (felt.centre.r * 3 + felt.edge.r) / 4,
                                   (felt.centre.g * 3 + felt.edge.g) / 4,
                                   (felt.centre.b * 3 + felt.edge.b) / 4);
  cairo_pattern_add_color_stop_rgb(light, 1, felt.edge.r, felt.edge.g, felt.edge.b);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  // Grain at the screen's own pixels; a broad mottling that scales with the screen.
  const Tiles& tiles = SharedTiles();
  const double mottleScale = std::max(w, h) / 48;
  PaintTile(cr, tiles.mottle, mottleScale, CAIRO_FILTER_BILINEAR, 0.05);
  PaintTile(cr, tiles.grain, std::max(1.0, std::min(w, h) / 1080), CAIRO_FILTER_NEAREST, 0.6);
  cairo_restore(cr);
}

}  // namespace art
