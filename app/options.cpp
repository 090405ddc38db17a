/*
 * Walks argv once, splitting "--name=value", matching the name and storing the result in Options.
 * Numeric text goes through small parsers that accept it only if the whole of it is one number in
 * range. The first problem ends the walk and is returned as a message, with fields set before it
 * left as they are. Rules between options wait until the loop is over, so "--draw3" may come
 * before or after "--deal".
 */
#include "app/options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace app {

const char* const kUsage =
    "Usage: klondike [options]\n"
    "\n"
    "  --data-dir DIR       keep settings, statistics and the saved game in DIR\n"
    "                       (default: the user's data folder, ~/.local/share/Klondike/)\n"
    "  --window WxH         open the window at W by H points (default 540x960), at most\n"
    "                       the desktop's size\n"
    "  --screenshot FILE    render, write the picture to FILE (PNG) and exit\n"
    "  --frames N           frames rendered before --screenshot takes its picture (default 1)\n"
    "  --seed N             start the random numbers from N (0 to 18446744073709551615), to\n"
    "                       play the same deals again; the seed of every run is logged\n"
    "  --deal \"TEXT\"        open the game on this deal instead of the home screen: the 52\n"
    "                       card numbers 0-51 in dealing order, separated by single spaces\n"
    "                       (as a deal is written in the log and in the deal lists)\n"
    "  --draw3              with --deal: draw three cards at a time (else one); this also\n"
    "                       becomes the draw mode of later games\n"
    "  --hidden             run without a visible window\n"
    "  --help               show this and exit\n";

namespace {

constexpr int kLargestWindow = 16384;
constexpr int kMostFrames = 100000;

// from_chars stops at the first character that does not fit, so the end check is what rejects
// "12x". Empty text, a leading plus or space and a value too big for int fail too. `out` changes
// only on success, which keeps the caller's default intact.
bool ParseInt(std::string_view text, int low, int high, int& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// An unsigned from_chars takes no minus sign, so "-1" fails instead of wrapping round. Unlike
// ParseInt this writes straight to `out`: "12x" returns false but leaves 12 there.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. `w` is already stored when the height turns out bad.
bool ParseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseInt(text.substr(0, x), 1, kLargestWindow, w) &&
         ParseInt(text.substr(x + 1), 1, kLargestWindow, h);
}

}  // namespace

std::string ParseOptions(int argc, const char* const* argv, Options& options) {
  bool sawFrames = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool hasValue = false;
    // Both "--name value" and "--name=value".
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Advancing `i` makes the loop skip the argument used as a value. That argument is taken
    // whatever it looks like, even with leading dashes.
    auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    const std::string name(arg);

    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after this one still returns an error, which main
      // reports instead of the usage.
      options.help = true;
    } else if (arg == "--hidden") {
      options.hidden = true;
    } else if (arg == "--data-dir") {
      // "--data-dir=" is refused because an empty path in Options means the default folder.
      if (!needValue() || value.empty()) return name + " needs a folder";
      options.dataDir = std::filesystem::path(value);
    } else if (arg == "--window") {
      if (!needValue()) return name + " needs a size like 540x960";
      if (!ParseSize(value, options.width, options.height))
        return name + ": '" + std::string(value) + "' is not a size like 540x960 (1 to " +
               std::to_string(kLargestWindow) + " each way)";
    } else if (arg == "--screenshot") {
      if (!needValue() || value.empty()) return name + " needs a file name";
      options.screenshot = std::filesystem::path(value);
    } else if (arg == "--frames") {
      if (!needValue()) return name + " needs a number of frames";
      if (!ParseInt(value, 1, kMostFrames, options.frames))
        return name + ": '" + std::string(value) + "' is not a number of frames from 1 to " +
               std::to_string(kMostFrames);
      // The default is also 1, so the number alone cannot show that "--frames 1" was given.
      sawFrames = true;
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!needValue()) return name + " needs a number";
      if (!ParseSeed(value, seed))
        return name + ": '" + std::string(value) + "' is not a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max());
      options.seed = seed;
    } else if (arg == "--deal") {
      if (!needValue() || value.empty()) return name + " needs a deal: 52 card numbers";
      options.deal = std::string(value);
    } else if (arg == "--draw3") {
      options.draw3 = true;
    } else {
      // Uses argv[i], not `name`, to quote the argument as typed, with any "=value" part.
      return "unknown option '" + std::string(argv[i]) + "'";
    }
  }
  if (sawFrames && options.screenshot.empty()) return "--frames goes with --screenshot FILE";
  if (options.draw3 && !options.deal) return "--draw3 goes with --deal";
  return {};
}

}  // namespace app
