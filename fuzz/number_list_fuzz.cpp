// Number lists as text: deal texts ("3 17 0 ..."), the player's win times ("30|45") and the
// lines of a deal list. Any text either fails to read with a FormatError or gives numbers
// whose text reads back the same; a stored list of win times, however damaged, still takes
// a new time and is left readable and no longer than ten.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "fuzz/fuzz_support.h"
#include "stats/utils.h"

namespace {

using klondike::CUtils;

engine::Prefs& Store() {
  static const std::unique_ptr<engine::Prefs> prefs = [] {
    fuzz::QuietLog();
    return std::make_unique<engine::Prefs>(fuzz::ScratchFolder("number-list-fuzz"));
  }();
  return *prefs;
}

void RoundTrip(std::string_view text, char split) {
  std::vector<int> list;
  try {
    list = CUtils::BuildListFromString<int>(text, split);
  } catch (const klondike::FormatError&) {
    return;
  }
  const std::string again = CUtils::BuildStringFromCollection(list, split);
  if (CUtils::BuildListFromString<int>(again, split) != list) fuzz::Broken("a list reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundTrip(text, ' ');
  RoundTrip(text, '|');
  for (const std::string& line : CUtils::SeparateLines(CUtils::Trim(text))) {
    if (line.empty() || line.find('\n') != std::string::npos) fuzz::Broken("one line each");
    RoundTrip(line, ' ');
  }

  engine::Prefs& prefs = Store();
  prefs.SetString("win_times", text);
  Corvane::Utils::GetWinTimes(prefs);
  Corvane::Utils::UpdateWinTime(prefs, 400);
  const std::vector<int> times =
      CUtils::BuildListFromString<int>(prefs.GetString("win_times"), '|');
  if (times.empty() || times.size() > Corvane::Utils::MAX_WIN_TIMES ||
      times.back() != Corvane::Utils::MAX_WIN_TIME)
    fuzz::Broken("the win times take a new time and keep ten at most");
  return 0;
}
