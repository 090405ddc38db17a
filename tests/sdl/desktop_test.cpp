/*
 * Checks the readers of text that comes from the desktop: the renderer's name, which tells
 * software drawing from a GPU, and the two forms in which a scale is given. Text without a usable
 * scale gives an empty optional, not a default.
 */
#include "engine/sdl/desktop.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine::sdl;

namespace {

TEST(DesktopTest, TellsTheSoftwareRasterisersFromAGpu) {
  // "LLVM" or "Mesa" alone decides nothing, since GPU names hold them too.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (auto [name, software] : cases)
    EXPECT_EQ(desktop::IsSoftwareRasteriser(name), software) << name;
}

TEST(DesktopTest, ReadsTheScaleTheDesktopAsksFor) {
  struct Case {
    const char* text;
    std::optional<float> scale;
  };
  // Both 0.5 and 4 are accepted while 0 and 5 are not. Spaces around the number are allowed, other
  // trailing text is not.
  const Case scales[] = {{"2", 2.f},  {"1.5", 1.5f}, {" 1 ", 1.f}, {"0.5", 0.5f},
                         {"4", 4.f},  {"0", {}},     {"5", {}},    {"-2", {}},
                         {"two", {}}, {"2x", {}},    {"", {}},     {"nan", {}}};
  for (const Case& c : scales) EXPECT_EQ(desktop::ParseScale(c.text), c.scale) << c.text;

  // The scale is the dpi over 96, rounded to quarters: 120 gives 1.25, and 101 gives 1.05, which
  // becomes 1.
  const Case resources[] = {
      {"Xft.dpi:\t192\nXft.antialias:\t1\n", 2.f},
      {"Xcursor.size:\t24\nXft.dpi:\t144", 1.5f},
      {"Xft.dpi:\t96\n", 1.f},
      {"Xft.dpi:\t101\n", 1.f},  // quarter steps: a slightly odd dpi is the usual size
      {"Xft.dpi:\t120\n", 1.25f},
      {"Xft.antialias:\t1\n", {}},
      {"Xft.dpi:\tlots\n", {}},
      {"Xft.dpi:\t0\n", {}},
      {"", {}},
  };
  for (const Case& c : resources)
    EXPECT_EQ(desktop::ScaleFromXResources(c.text), c.scale) << c.text;
}

}  // namespace
