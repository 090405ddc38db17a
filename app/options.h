#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the command line asks for.
struct Options {
  std::filesystem::path dataDir;      // empty: the user's data folder
  int width = 540, height = 960;      // the window, in points
  std::filesystem::path screenshot;   // empty: play; otherwise render, write the PNG, exit
  int frames = 1;                     // frames rendered before the screenshot
  std::optional<std::uint64_t> seed;  // empty: a seed from the system
  bool hidden = false;
  std::optional<std::string> deal;  // a deal's text, opened at once instead of the home screen
  bool draw3 = false;               // with --deal: draw three
  bool help = false;
};

// Reads argv into `options`. Returns what is wrong with it, or an empty string.
std::string ParseOptions(int argc, const char* const* argv, Options& options);

extern const char* const kUsage;

}  // namespace app
