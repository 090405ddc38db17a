// Telling when the deal is finished, the result dialog, and the offer of an automatic
// finish once nothing is left to decide.
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/dialog_controller.h"
#include "framework/sound.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "table/complete_dialog.h"
#include "table/main_controller.h"

namespace klondike {

// The table counts as finished once the stock, the waste and the columns are all empty; the
// foundations are not counted, and a pile whose handle is null passes as empty.
bool MainController::CheckComplete() {
  if (status == COMPLETE) return true;
  if (const Stock* s = stock.Get(); s && !s->children.empty()) return false;
  if (const ShownUpStock* waste = shownUpStock.Get(); waste && !waste->children.empty())
    return false;
  for (auto& c : startStacks)
    if (const CardStack* column = c.Get(); column && !column->children.empty()) return false;
  // Set before the branches, so a later call returns at the first test and the win time and the
  // dialog come once per deal.
  status = COMPLETE;
  switch (playMode) {
    case MULTIPLAYER_MODE:
      // The race's outcome follows from the progress of both players.
      if (RaceClock* clock = multiplayerTimer.Get()) clock->Stop();
      break;
    case AUTO_MODE:
      StopAutoPlay();
      break;
    default:
      if (const StatusBar* bar = statusBar.Get())
        Corvane::Utils::UpdateWinTime(world().prefs(), bar->GetTime());
      ShowCompleteDialog();
      break;
  }
  return true;
}

void MainController::CheckStartAutoComplete() {
  DialogController* dialogs = DialogController::instance.Get();
  // While the deal runs its stock is still empty: a column card landing early would look
  // like a finished table.
  if (status == SHARING || isAutoPlaying || !CanAutoPlay() || !dialogs ||
      dialogs->IsDialogShowing(DialogType::YesNo))
    return;
  // The question can stay open longer than this controller lives, so the answer goes through a
  // handle and is dropped when that yields null.
  auto self = HandleAs<MainController>();
  dialogs->ShowYesNoDialog(
      "", "Do you want to auto complete this deal?",
      [self] {
        MainController* controller = self.Get();
        if (!controller) return;
        // Activated ahead of the half-second delay, so it is already in place when the first
        // automatic move is made.
        if (engine::Node* blocker = controller->preventClick.Get()) blocker->SetActive(true);
        controller->BeginAutoPlayAfter(0.5f);
      },
      nullptr, DialogShow::REPLACE_CURRENT);
}

bool MainController::CanAutoPlay() const {
  const Stock* s = stock.Get();
  const ShownUpStock* waste = shownUpStock.Get();
  if (!s || !waste || !s->children.empty() || waste->children.size() > 1) return false;
  // With 51 or 52 cards on the foundations at most one move is left, so nothing is offered; at 50
  // the offer still stands.
  if (GetNumOfCardInAceStacks() > 50) return false;
  for (auto& c : startStacks)
    if (const CardStack* column = c.Get(); column && !column->IsShownAllCard()) return false;
  return true;
}

// UpdateMyProgress reports this same sum as the player's race progress, where 52 wins.
int MainController::GetNumOfCardInAceStacks() const {
  int count = 0;
  for (auto& a : aceStacks)
    if (const AceStack* foundation = a.Get()) count += foundation->Count();
  return count;
}

void MainController::ShowCompleteDialog() {
  DialogController* dialogs = DialogController::instance.Get();
  if (dialogs)
    if (auto* dialog = dynamic_cast<CompleteDialog*>(dialogs->GetDialog(DialogType::Complete))) {
      if (const StatusBar* bar = statusBar.Get())
        dialog->SetInfo(bar->GetTime(), bar->GetMove(), bar->GetScore());
      dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
    }
  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::Win);
  // Undo returns early on an empty list, so a finished table cannot be taken apart again.
  steps.clear();
}

}  // namespace klondike
