// klondike-check-store DIR: opens the game's preference store in DIR as the game would,
// without a window and without writing to it, reports any damage the store finds, and
// prints the statistics, the last-deal record and the saved game's figures, one "key=value" a
// line, for a script to compare. A saved game that would not resume counts as damage. Exit status:
// 0 the store is sound, 1 it reported damage, 2 bad usage, 3 the store is held by a running game
// and could not be read now.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "stats/utils.h"
#include "table/deal_controller.h"
#include "table/saved_game_progress.h"

namespace {

using Corvane::Utils;
using klondike::DealController;
using klondike::SavedGameProgress;
using klondike::SavedGameReading;

void PrintInt(const engine::Prefs& prefs, const char* key, int value) {
  if (prefs.HasKey(key))
    std::printf("%s=%d\n", key, value);
  else
    std::printf("%s=(absent)\n", key);
}

void PrintText(const engine::Prefs& prefs, const std::string& key) {
  if (prefs.HasKey(key))
    std::printf("%s=%s\n", key.c_str(), prefs.GetString(key).c_str());
  else
    std::printf("%s=(absent)\n", key.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: klondike-check-store DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "klondike-check-store: %s is not a folder\n", argv[1]);
    return 2;
  }
  std::string warnings;
  engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view text) {
    if (level < engine::LogLevel::Warning) return;
    warnings.append(text).append("\n");
  });

  engine::Prefs prefs(folder);
  // A store held by a game in the middle of a write cannot be read until it finishes.
  if (warnings.find("database is locked") != std::string::npos) {
    std::fputs(warnings.c_str(), stderr);
    return 3;
  }

  PrintInt(prefs, "best_time", Utils::GetBestTime(prefs));
  PrintInt(prefs, "best_move", Utils::GetBestMove(prefs));
  PrintInt(prefs, "best_score", Utils::GetBestScore(prefs));
  PrintInt(prefs, "win_count", Utils::GetWinCount(prefs));
  PrintInt(prefs, "lose_count", Utils::GetLoseCount(prefs));
  PrintInt(prefs, "leaderboard_score", Utils::GetLeaderboardScore(prefs));
  PrintText(prefs, "win_times");
  PrintInt(prefs, "draw_mode", prefs.GetInt("draw_mode"));
  PrintText(prefs, DealController::LAST_DEAL_KEY);
  PrintInt(prefs, DealController::LAST_DEAL_WINNABLE_KEY.c_str(),
           prefs.GetInt(DealController::LAST_DEAL_WINNABLE_KEY));
  PrintInt(prefs, DealController::LAST_DEAL_DRAW3_KEY.c_str(),
           prefs.GetInt(DealController::LAST_DEAL_DRAW3_KEY));
  // The saved game must read back as a table the piles can hold, as the next start reads it.
  if (prefs.HasKey(SavedGameProgress::SAVE_KEY)) {
    const SavedGameReading saved =
        SavedGameProgress::FromJson(prefs.GetString(SavedGameProgress::SAVE_KEY));
    std::string fault = saved.progress ? saved.progress->TableFault() : saved.fault;
    if (fault.empty() && saved.progress && saved.progress->IsEmpty()) fault = "an empty table";
    if (!fault.empty()) {
      warnings += "the saved game is damaged: " + fault + "\n";
      std::puts("saved_game=(damaged)");
    } else {
      std::printf("saved_game=%d moves, %d s, score %d\n", saved.progress->move,
                  saved.progress->time, saved.progress->score);
    }
  } else {
    std::puts("saved_game=(absent)");
  }

  // The game only ever records the 52 cards once each.
  if (prefs.HasKey(DealController::LAST_DEAL_KEY)) {
    std::string problem;
    if (!DealController::ParseDeal(prefs.GetString(DealController::LAST_DEAL_KEY), problem))
      warnings += "the last deal is " + problem + "\n";
  }
  if (!warnings.empty()) {
    std::fputs(warnings.c_str(), stderr);
    return 1;
  }
  return 0;
}
