/*
 * Reads and writes the player's statistics straight through the preference store, keeping no copy,
 * so each getter sees the latest value set there. Setters store what they are given without
 * comparing it to the old record; deciding whether a result is better is left to the caller. Whole
 * numbers go through Record, while the winning times are one string of numbers parted by '|'.
 */
#include "stats/utils.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"

namespace Corvane {
namespace {

// These names are the storage keys: after a renaming, values saved under the old name are no
// longer found and the getters return their defaults.
const std::string kDrawMode = "draw_mode";
const std::string kBestTime = "best_time";
const std::string kBestMove = "best_move";
const std::string kBestScore = "best_score";
const std::string kWinTimes = "win_times";
const std::string kWinCount = "win_count";
const std::string kLoseCount = "lose_count";
const std::string kLeaderboardScore = "leaderboard_score";

// A result reaches the disk within a second of being recorded, so a crash right after a
// win or a race does not lose it.
void Record(engine::Prefs& prefs, const std::string& key, int value) {
  prefs.SetInt(key, value);
  prefs.SaveSoon();
}

}  // namespace

bool Utils::IsDraw3Mode(const engine::Prefs& prefs) {
  // A missing setting, or a value other than 1, means the mode is off.
  return prefs.GetInt(kDrawMode, 0) == 1;
}

int Utils::GetBestTime(const engine::Prefs& prefs) {
  // 0 doubles as "no record yet", which callers must tell apart from a real result.
  return prefs.GetInt(kBestTime, 0);
}
int Utils::GetBestMove(const engine::Prefs& prefs) {
  return prefs.GetInt(kBestMove, 0);
}
int Utils::GetBestScore(const engine::Prefs& prefs) {
  return prefs.GetInt(kBestScore, 0);
}
void Utils::SetBestTime(engine::Prefs& prefs, int value) {
  Record(prefs, kBestTime, value);
}
void Utils::SetBestMove(engine::Prefs& prefs, int value) {
  Record(prefs, kBestMove, value);
}
void Utils::SetBestScore(engine::Prefs& prefs, int value) {
  Record(prefs, kBestScore, value);
}

std::vector<int> Utils::GetWinTimes(const engine::Prefs& prefs) {
  const std::string text = prefs.GetString(kWinTimes, "");
  try {
    return klondike::CUtils::BuildListFromString<int>(text, '|');
  } catch (const klondike::FormatError&) {
    // Keep what can still be read rather than losing every time to one bad entry.
    engine::Log::Warn("stats: damaged win times '", text, "'; keeping the readable entries");
    std::vector<int> kept;
    std::size_t begin = 0;
    // For "12|x|40" the pieces start at 0, 3 and 5; "x" is skipped and 12 and 40 are kept. The
    // last piece ends at 7, the text's size, so begin becomes 8 and the loop stops.
    while (begin <= text.size()) {
      std::size_t end = text.find('|', begin);
      if (end == std::string::npos) end = text.size();
      try {
        // Each piece has its own try, so a bad one costs only itself.
        kept.push_back(
            klondike::CUtils::ParseInt(std::string_view(text).substr(begin, end - begin)));
      } catch (const klondike::FormatError&) {
      }
      begin = end + 1;
    }
    return kept;
  }
}

// With ten times stored, the first is erased and the new one appended, which leaves ten with the
// newest last.
void Utils::UpdateWinTime(engine::Prefs& prefs, int newTime) {
  std::vector<int> times = GetWinTimes(prefs);
  // A damaged list may be longer than ten; keep only the newest nine before appending.
  while (static_cast<int>(times.size()) >= MAX_WIN_TIMES) times.erase(times.begin());
  // A win of 412 s is stored as 300; shorter times are kept as they are.
  times.push_back(newTime > MAX_WIN_TIME ? MAX_WIN_TIME : newTime);
  prefs.SetString(kWinTimes, klondike::CUtils::BuildStringFromCollection(times, '|'));
  // The list is a string, so it cannot go through Record and asks for the save itself.
  prefs.SaveSoon();
}

int Utils::GetWinCount(const engine::Prefs& prefs) {
  return prefs.GetInt(kWinCount, 0);
}
int Utils::GetLoseCount(const engine::Prefs& prefs) {
  return prefs.GetInt(kLoseCount, 0);
}
void Utils::SetWinCount(engine::Prefs& prefs, int value) {
  Record(prefs, kWinCount, value);
}
void Utils::SetLoseCount(engine::Prefs& prefs, int value) {
  Record(prefs, kLoseCount, value);
}

int Utils::IncreaseWinCount(engine::Prefs& prefs) {
  // Reads, adds one and stores in separate steps, then returns the new count.
  const int count = GetWinCount(prefs) + 1;
  SetWinCount(prefs, count);
  return count;
}

int Utils::IncreaseLoseCount(engine::Prefs& prefs) {
  const int count = GetLoseCount(prefs) + 1;
  SetLoseCount(prefs, count);
  return count;
}

int Utils::GetLeaderboardScore(const engine::Prefs& prefs) {
  return prefs.GetInt(kLeaderboardScore, 0);
}
void Utils::SetLeaderboardScore(engine::Prefs& prefs, int value) {
  Record(prefs, kLeaderboardScore, value);
}
int Utils::PlusLeaderboardScore(engine::Prefs& prefs, int score) {
  const int total = GetLeaderboardScore(prefs) + score;
  SetLeaderboardScore(prefs, total);
  return total;
}

}  // namespace Corvane
