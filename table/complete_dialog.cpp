/*
 * Fills the dialog's six labels for a finished game and keeps the stored records up to date.
 * SetInfo handles time, moves and score in turn, comparing each with its saved best before showing
 * that best.
 */
#include "table/complete_dialog.h"

#include <string>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "stats/status_bar.h"
#include "stats/utils.h"

namespace klondike {

void CompleteDialog::SetInfo(int timeValue, int moveValue, int scoreValue) {
  using Corvane::Utils;
  engine::Prefs& prefs = world().prefs();
  CExtension::SetText(time.Get(), StatusBar::FormatTime(timeValue));
  CExtension::SetText(move.Get(), std::to_string(moveValue));
  CExtension::SetText(score.Get(), std::to_string(scoreValue));

  // 0 is no record yet; lower time and moves and a higher score win, a tie keeps the record.
  int best = Utils::GetBestTime(prefs);
  // The assignment inside the call also updates the local, so the label shows the new record: best
  // 120 and time 95 store and show 95.
  if (best == 0 || best > timeValue) Utils::SetBestTime(prefs, best = timeValue);
  CExtension::SetText(bestTime.Get(), StatusBar::FormatTime(best));
  best = Utils::GetBestMove(prefs);
  if (best == 0 || best > moveValue) Utils::SetBestMove(prefs, best = moveValue);
  CExtension::SetText(bestMove.Get(), std::to_string(best));
  best = Utils::GetBestScore(prefs);
  if (best == 0 || best < scoreValue) Utils::SetBestScore(prefs, best = scoreValue);
  CExtension::SetText(bestScore.Get(), std::to_string(best));
}

}  // namespace klondike
