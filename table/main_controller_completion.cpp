// Telling when the deal is finished. The result dialog and the offer of an automatic
// finish come with the completion work; what is here is what the table needs now.
#include "engine/core/world.h"
#include "framework/sound.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "table/main_controller.h"

namespace klondike {

bool MainController::CheckComplete() {
  if (status == COMPLETE) return true;
  if (const Stock* s = stock.Get(); s && !s->children.empty()) return false;
  if (const ShownUpStock* waste = shownUpStock.Get(); waste && !waste->children.empty())
    return false;
  for (auto& c : startStacks)
    if (const CardStack* column = c.Get(); column && !column->children.empty()) return false;
  status = COMPLETE;
  if (playMode == NORMAL_MODE) {
    if (const StatusBar* bar = statusBar.Get())
      Corvane::Utils::UpdateWinTime(world().prefs(), bar->GetTime());
    ShowCompleteDialog();
  }
  // The race clock's stop and the end of a solution replay come with the race and
  // auto-play work.
  return true;
}

void MainController::CheckStartAutoComplete() {
  // Asking whether to finish the deal automatically comes with the completion work,
  // together with the automatic play that would answer a yes.
}

bool MainController::CanAutoPlay() const {
  const Stock* s = stock.Get();
  const ShownUpStock* waste = shownUpStock.Get();
  if (!s || !waste || !s->children.empty() || waste->children.size() > 1) return false;
  if (GetNumOfCardInAceStacks() > 50) return false;
  for (auto& c : startStacks)
    if (const CardStack* column = c.Get(); column && !column->IsShownAllCard()) return false;
  return true;
}

int MainController::GetNumOfCardInAceStacks() const {
  int count = 0;
  for (auto& a : aceStacks)
    if (const AceStack* foundation = a.Get()) count += foundation->Count();
  return count;
}

void MainController::ShowCompleteDialog() {
  // The result dialog with the best records comes with the completion work.
  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::Win);
  steps.clear();
}

}  // namespace klondike
