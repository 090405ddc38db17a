#pragma once

#include <vector>

#include "engine/core/visual.h"
#include "engine/core/world.h"

namespace art {

// A small bar chart of winning times in seconds, oldest first: one bar each, as tall as its
// time against the longest, its time written above it. One picture per set of times,
// registered once; drawn at whatever size it is shown. Show it kChartWidth x kChartHeight.
inline constexpr float kChartWidth = 500, kChartHeight = 220;
engine::SpriteId WinTimesChart(engine::World& world, const std::vector<int>& seconds);

}  // namespace art
