/*
 * Turns a list of winning times into a bar chart sprite. WinTimesChart builds a name from the
 * times and returns the sprite already registered under it, or registers a painter that holds its
 * own copy of the list. That painter calls PaintChart, which works in design units and labels the
 * bars through Clock.
 */
#include "art/chart.h"

#include <algorithm>
#include <string>

#include "art/draw.h"
#include "engine/paint/paint.h"

namespace art {
namespace {

std::string Clock(int seconds) {
  const int s = std::max(0, seconds);
  const std::string ss = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss);
}

void PaintChart(engine::PaintContext& ctx, const std::vector<int>& times) {
  if (!ctx.cr || ctx.width <= 0 || ctx.height <= 0) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  draw::ScaleToDesign(cr, ctx.width, ctx.height, kChartWidth, kChartHeight);
  const double base = kChartHeight - 14, top = 34;
  cairo_rectangle(cr, 6, base, kChartWidth - 12, 2.5);
  draw::SetColor(cr, palette::kInk, 0.5);
  cairo_fill(cr);
  const int longest = std::max(1, *std::max_element(times.begin(), times.end()));
  const double slot = (kChartWidth - 12) / 10.0;
  for (std::size_t i = 0; i < times.size() && i < 10; ++i) {
    // Bars share the 172 units between top and base: with a longest time of 300, a time of 150
    // gives a height of 86. The floor of 3 keeps a zero time visible.
    const double h = std::max(3.0, (base - top) * std::max(0, times[i]) / longest);
    const double x = 6 + slot * static_cast<double>(i) + slot * 0.18, w = slot * 0.64;
    draw::RoundedRect(cr, x, base - h, w, h, std::min(6.0, w / 3));
    // The latest win stands out.
    draw::SetColor(cr, i + 1 == times.size() ? palette::kAccent : palette::kButtonGreen);
    cairo_fill(cr);
    draw::TextPath(cr, Clock(times[i]), draw::Font::Sans, x + w / 2, base - h - 13, 13, slot);
    draw::SetColor(cr, palette::kInk);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

engine::SpriteId WinTimesChart(engine::World& world, const std::vector<int>& seconds) {
  std::string name = "win_times_chart";
  for (int s : seconds) name += "_" + std::to_string(s);
  engine::SpriteBook& book = world.sprites();
  if (const engine::SpriteId known = book.Find(name); known != engine::kNoSprite) return known;
  // PaintChart dereferences max_element, so an empty list must not reach it.
  if (seconds.empty()) return engine::kNoSprite;
  return book.Add(name, [seconds](engine::PaintContext& ctx) { PaintChart(ctx, seconds); });
}

}  // namespace art
