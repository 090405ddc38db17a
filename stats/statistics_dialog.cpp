/*
 * Reads the stored records and counts afresh at each Fill and writes them to the labels as text,
 * so a figure that changes later shows only after another Fill.
 */
#include "stats/statistics_dialog.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/cutils.h"
#include "framework/sound.h"
#include "stats/status_bar.h"
#include "stats/utils.h"

namespace klondike {

void StatisticsDialog::Fill() {
  using Corvane::Utils;
  const engine::Prefs& prefs = world().prefs();
  // The text is built before this test: a best time of 0 is formatted as 00:00, then replaced by
  // the dash. The two counts bypass it and show 0.
  auto record = [](int value, const std::string& text) { return value > 0 ? text : "-"; };
  const int time = Utils::GetBestTime(prefs), move = Utils::GetBestMove(prefs);
  const int score = Utils::GetBestScore(prefs);
  CExtension::SetText(bestTime.Get(), record(time, StatusBar::FormatTime(time)));
  CExtension::SetText(bestMove.Get(), record(move, std::to_string(move)));
  CExtension::SetText(bestScore.Get(), record(score, std::to_string(score)));
  CExtension::SetText(winCount.Get(), std::to_string(Utils::GetWinCount(prefs)));
  CExtension::SetText(loseCount.Get(), std::to_string(Utils::GetLoseCount(prefs)));
  // Depends on the list of winning times, not on the win count.
  if (engine::Node* none = noWins.Get()) none->SetActive(Utils::GetWinTimes(prefs).empty());
}

void StatisticsDialog::DoneClick() {
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
  Close();
}

}  // namespace klondike
