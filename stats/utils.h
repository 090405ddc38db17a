#pragma once

#include <vector>

namespace engine {
class Prefs;
}

namespace Corvane {

// The player's lasting statistics and the draw-mode setting, kept in the preference store
// and read and written on every call. One set of records serves both draw modes.
class Utils {
 public:
  static constexpr int MAX_WIN_TIMES = 10;
  static constexpr int MAX_WIN_TIME = 300;

  static bool IsDraw3Mode(const engine::Prefs& prefs);

  static int GetBestTime(const engine::Prefs& prefs);
  static int GetBestMove(const engine::Prefs& prefs);
  static int GetBestScore(const engine::Prefs& prefs);
  static void SetBestTime(engine::Prefs& prefs, int value);
  static void SetBestMove(engine::Prefs& prefs, int value);
  static void SetBestScore(engine::Prefs& prefs, int value);

  // Appends a winning time (at most 300 s) to the last ten, dropping the oldest.
  static void UpdateWinTime(engine::Prefs& prefs, int newTime);
  static std::vector<int> GetWinTimes(const engine::Prefs& prefs);

  static int GetWinCount(const engine::Prefs& prefs);
  static int GetLoseCount(const engine::Prefs& prefs);
  static void SetWinCount(engine::Prefs& prefs, int value);
  static void SetLoseCount(engine::Prefs& prefs, int value);
  static int IncreaseWinCount(engine::Prefs& prefs);
  static int IncreaseLoseCount(engine::Prefs& prefs);

  static int GetLeaderboardScore(const engine::Prefs& prefs);
  static void SetLeaderboardScore(engine::Prefs& prefs, int value);
  static int PlusLeaderboardScore(engine::Prefs& prefs, int score);
};

}  // namespace Corvane
