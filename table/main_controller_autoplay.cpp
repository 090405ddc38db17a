// The game playing by itself: the automatic finish of a normal game and the replay of a
// solution, both on one greedy loop that taps cards as the player would.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "solver/greedy.h"
#include "solver/solve.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"
#include "table/solve_menu.h"

namespace klondike {
namespace {

// How long a replay waits for the solver to find a line before it plays on as usual.
constexpr double kSolutionSeconds = 10;

}  // namespace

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
  // Asked for before any move, the replay plays the deal where it lies; otherwise it deals
  // the deal again from its start.
  StatusBar* bar = statusBar.Get();
  const bool untouched = !bar || bar->GetMove() <= 0;
  const solver::Table start =
      untouched ? SolverTable()
                : solver::Table::Dealt(DealController::GetLastDeal(world()),
                                       Corvane::Utils::IsDraw3Mode(world().prefs()));
  playMode = AUTO_MODE;
  if (engine::Node* m = menu.Get()) m->SetActive(false);
  if (engine::Node* s = solveMenu.Get()) s->SetActive(true);
  if (engine::Node* p = preventClick.Get()) p->SetActive(true);
  UpdateSolveButtons(false);
  if (untouched) {
    steps.clear();
    if (bar) bar->Init();
    BeginAutoPlayAfter(0.5f);
  } else {
    ResetAll();
    ShareCards(DealController::GetLastDeal(world()));
    BeginAutoPlayAfter(4.0f);
  }
  solutionLine_.clear();
  solutionAt_ = 0;
  if (solverLines) FindSolutionLine(start);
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

void MainController::FindSolutionLine(const solver::Table& start) {
  solutionLine_.clear();
  solutionAt_ = 0;
  solutionPending_ = true;
  auto self = HandleAs<MainController>();
  solutionWorker_.Run<std::vector<solver::Move>>(
      [start](const std::atomic<bool>& stop) {
        // A deal the game's own player wins is replayed as it plays it; only for one it
        // would lose is the solver asked for a line.
        if (solver::PlayGreedy(start).won) return std::vector<solver::Move>{};
        solver::Limits limits;
        limits.seconds = kSolutionSeconds;
        limits.threads = solver::GameThreads();
        const solver::Result found = solver::Solve(start, limits, &stop);
        return found.outcome == solver::Outcome::Winnable ? found.line
                                                          : std::vector<solver::Move>{};
      },
      [self](std::vector<solver::Move> line) {
        MainController* controller = self.Get();
        if (!controller) return;
        controller->solutionLine_ = std::move(line);
        controller->solutionPending_ = false;
        if (!controller->solutionLine_.empty())
          engine::Log::Info("replay: the solver's line of ", controller->solutionLine_.size(),
                            " moves wins this deal");
      });
}

bool MainController::PlaySolutionStep() {
  if (solutionAt_ >= solutionLine_.size()) return false;
  const solver::Move m = solutionLine_[solutionAt_];
  CardStack* from = GetStack(m.from);
  CardStack* to = GetStack(m.to);
  Stock* s = stock.Get();
  if (!from || !to || !s) return false;
  if (m.from == solver::kStock) {
    // A draw is refused while a card still flies: tried again at the next step.
    Card* top = s->GetTopCard();
    const std::size_t before = steps.size();
    if (top) top->AutoClick(true);
    if (steps.size() > before) ++solutionAt_;
    return true;
  }
  if (m.from == solver::kWaste && m.to == solver::kStock) {
    if (s->HideAllCards()) ++solutionAt_;
    return true;
  }
  Card* card = from->CardAt(from->Count() - m.nCard);
  const bool fits = card && card->IsShown() && from->MovableCard(*card) &&
                    to->CanMoveToward(card->cardIndex) &&
                    (to->stackType != CardStack::StackType::Ace || card->IsAboveCard());
  if (!fits) {
    // The table is not the one the line was found for: the game's own player goes on.
    engine::Log::Warn("replay: the solver's line does not fit the table; playing on as usual");
    solutionLine_.clear();
    return false;
  }
  ++solutionAt_;
  if (AutoMoveTarget(*card) == to) {
    card->AutoClick(true);  // a tap takes it there, as the replay's taps do
    return true;
  }
  // A tap would take it elsewhere: moved where the line has it, as a drop would.
  MoveAndRecord(*card, *to);
  return true;
}

void MainController::AutoPlayNextStep() {
  if (status == SHARING) return;
  Stock* s = stock.Get();
  // A draw or recycle under way has cards between the stock and the waste: wait for it.
  if (s && s->drawing) return;
  // The search for a winning line is still under way: the replay waits for it.
  if (playMode == AUTO_MODE && solutionPending_) return;
  if (playMode == AUTO_MODE && PlaySolutionStep()) return;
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
