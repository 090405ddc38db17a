// The game playing by itself: the automatic finish of a normal game and the replay of a
// solution, both on one greedy loop that taps cards as the player would.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "stats/status_bar.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"
#include "table/solve_menu.h"

namespace klondike {

void MainController::StartHowToWin() {
  if (status == SHARING) {
    engine::Log::Info("Sharing");
    return;
  }
  // A race has its own start (the competitor, its clock): a replay would run it again.
  if (isMultiplayer) return;
  DialogController* dialogs = DialogController::instance.Get();
  if (!dialogs) return;
  auto self = HandleAs<MainController>();
  dialogs->ShowYesNoDialog(
      "", "Do you want to see solution for this deal?",
      [self] {
        if (MainController* controller = self.Get()) controller->PlaySolution();
      },
      nullptr, DialogShow::REPLACE_CURRENT);
}

void MainController::PlaySolution() {
  playMode = AUTO_MODE;
  if (engine::Node* m = menu.Get()) m->SetActive(false);
  if (engine::Node* s = solveMenu.Get()) s->SetActive(true);
  if (engine::Node* p = preventClick.Get()) p->SetActive(true);
  UpdateSolveButtons(false);
  StatusBar* bar = statusBar.Get();
  if (!bar || bar->GetMove() <= 0) {
    // Nothing played yet: the deal is replayed where it lies.
    steps.clear();
    if (bar) bar->Init();
    BeginAutoPlayAfter(0.5f);
    return;
  }
  ResetAll();
  ShareCards(DealController::GetLastDeal(world()));
  BeginAutoPlayAfter(4.0f);
}

void MainController::BeginAutoPlayAfter(float delay) {
  CancelPendingAutoPlay();
  pendingAutoPlay_ = Invoke(delay, [this] {
    pendingAutoPlay_ = 0;
    BeginAutoPlay();
  });
}

void MainController::CancelPendingAutoPlay() {
  if (pendingAutoPlay_) StopSequence(pendingAutoPlay_);
  pendingAutoPlay_ = 0;
}

void MainController::BeginAutoPlay() {
  CancelPendingAutoPlay();
  UpdateSolveButtons(true);
  // One loop at most: a loop still waiting out its delay after a pause ends here, so a
  // pause and a play within one wait never leave two loops stepping side by side.
  if (isAutoPlaying) return;
  if (autoPlaySequence_) StopSequence(autoPlaySequence_);
  autoPlaySequence_ = StartSequence(StartAutoPlayLoop());
}

engine::Sequence MainController::StartAutoPlayLoop() {
  float delay = 0.5f;
  isAutoPlaying = true;
  idlePass_ = {};
  while (isAutoPlaying) {
    if (delay > 0.1f && CanAutoPlay()) delay = 0.1f;
    AutoPlayNextStep();
    co_await engine::Wait(delay);
  }
}

void MainController::EndAutoPlay() {
  isAutoPlaying = false;
  CancelPendingAutoPlay();
  if (autoPlaySequence_) StopSequence(autoPlaySequence_);
  autoPlaySequence_ = 0;
  UpdateSolveButtons(false);
}

void MainController::AutoPlayNextStep() {
  if (status == SHARING) return;
  Stock* s = stock.Get();
  // A draw or recycle under way has cards between the stock and the waste: wait for it.
  if (s && s->drawing) return;
  const UsefulMove move = FindUsefulMove();
  switch (move.kind) {
    case UsefulMove::Kind::Card:
      idlePass_.cardMoved = true;
      move.card->AutoClick(true);
      return;
    case UsefulMove::Kind::Draw:
      move.card->AutoClick(true);
      return;
    case UsefulMove::Kind::Recycle:
      // A whole pass through the stock without a card moving leaves the table as it was:
      // the next pass would only repeat it.
      if (idlePass_.recycled && !idlePass_.cardMoved) {
        engine::Log::Info("No useful auto move: only draws and recycles are left");
        EndAutoPlay();
        return;
      }
      // A recycle refused while a card still flies is tried again at the next step; only
      // one that ran starts the next pass.
      if (s && s->HideAllCards()) idlePass_ = {.recycled = true, .cardMoved = false};
      return;
    case UsefulMove::Kind::None:
      engine::Log::Info("No useful auto move");
      EndAutoPlay();
      return;
  }
}

void MainController::PauseAutoPlay() {
  EndAutoPlay();
}

void MainController::StopAutoPlay() {
  EndAutoPlay();
  if (DialogController* dialogs = DialogController::instance.Get())
    dialogs->ShowDialog(DialogType::NewDeal, DialogShow::REPLACE_CURRENT);
}

void MainController::UpdateSolveButtons(bool playing) {
  if (engine::Node* bar = solveMenu.Get())
    if (SolveMenu* buttons = bar->Get<SolveMenu>()) buttons->UpdateButtons(playing);
}

void MainController::StartNewAutoRandomDeal() {
  Invoke(1.0f, [this] { NewAutoRandomDeal(); });
}

void MainController::NewAutoRandomDeal() {
  ResetNewDeal(false, false);
  BeginAutoPlayAfter(4.0f);
}

void MainController::LogLastDeal(bool success) {
  engine::Prefs& prefs = world().prefs();
  if (!prefs.HasKey(DealController::LAST_DEAL_KEY)) return;
  engine::Log::Info(success ? "SUCCESS: " : "FAIL: ",
                    prefs.GetString(DealController::LAST_DEAL_KEY));
}

}  // namespace klondike
