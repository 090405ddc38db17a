#include "table/winnable_watch.h"

#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "solver/solve.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

WinnableWatch::Mark MarkFor(solver::Outcome outcome) {
  switch (outcome) {
    case solver::Outcome::Won:
      return WinnableWatch::Mark::Won;
    case solver::Outcome::Winnable:
      return WinnableWatch::Mark::CanWin;
    case solver::Outcome::NotWinnable:
      return WinnableWatch::Mark::Cannot;
    case solver::Outcome::Unknown:
      break;
  }
  return WinnableWatch::Mark::Unknown;
}

const char* Describe(WinnableWatch::Mark mark) {
  switch (mark) {
    case WinnableWatch::Mark::Won:
      return "won";
    case WinnableWatch::Mark::CanWin:
      return "it can still be won";
    case WinnableWatch::Mark::Cannot:
      return "it cannot be won any more";
    case WinnableWatch::Mark::Unknown:
      return "not known";
    case WinnableWatch::Mark::None:
      break;
  }
  return "no mark";
}

std::size_t CardCount(const solver::Table& table) {
  std::size_t n = 0;
  for (const auto& pile : table.piles) n += pile.size();
  return n;
}

}  // namespace

bool WinnableWatch::Enabled(const engine::World& world) {
  return !world.HasPrefs() || world.prefs().GetInt(kPref, 1) != 0;
}

void WinnableWatch::OnUpdate() {
  // Looked at once everything of the frame has had its turn: the sequence, flight or
  // landing that changes the table last may be followed by no frame at all while the world
  // sleeps.
  if (RunningSequences() == 0) StartSequence(CheckAtEndOfFrame());
}

engine::Sequence WinnableWatch::CheckAtEndOfFrame() {
  co_await engine::EndOfFrame();
  Check();
}

void WinnableWatch::Check() {
  worker_.Deliver();
  const MainController* game = MainController::instance.Get();
  const bool wanted = game && Enabled(world()) && game->playMode == MainController::NORMAL_MODE &&
                      !game->isMultiplayer && game->status >= MainController::READY;
  if (!wanted) {
    Watch(nullptr);
    return;
  }
  const solver::Table table = game->SolverTable();
  if (CardCount(table) == solver::kCardCount && solver::TableFault(table).empty()) {
    Watch(&table);
  } else if (watching_) {
    // Cards on their way between piles (a draw, a card turning up): the table searched is
    // gone, the one to search is not there yet. The mark stays until it is.
    worker_.Cancel();
    watching_ = searching_ = false;
  }
  if (!searching_) return;
  if (world().time().realTime - searchStart_ >= kQuietSeconds) Show(Mark::Unknown);
  // The result is picked up by a frame: keep them coming while it is awaited.
  world().KeepAwake();
}

void WinnableWatch::OnDisabled() {
  Watch(nullptr);
}

void WinnableWatch::Watch(const solver::Table* table) {
  if (!table) {
    if (watching_) worker_.Cancel();
    watching_ = searching_ = false;
    Show(Mark::None);
    return;
  }
  if (watching_ && *table == watched_) return;
  watched_ = *table;
  watching_ = true;
  if (solver::IsComplete(watched_)) {
    worker_.Cancel();
    searching_ = false;
    Show(Mark::Won);
    return;
  }
  searching_ = true;
  searchStart_ = world().time().realTime;
  auto self = HandleAs<WinnableWatch>();
  // Run drops the search before, if it still runs.
  worker_.Run<solver::Result>(
      [start = watched_](const std::atomic<bool>& stop) {
        solver::Limits limits;
        limits.seconds = kSearchSeconds;
        limits.memoryBytes = kSearchBytes;
        limits.threads = solver::GameThreads();
        solver::Result result = solver::Solve(start, limits, &stop);
        result.line.clear();
        return result;
      },
      [self](solver::Result result) {
        WinnableWatch* watch = self.Get();
        if (!watch) return;
        watch->searching_ = false;
        const Mark mark = MarkFor(result.outcome);
        if (mark != watch->shown_)
          engine::Log::Info("winnable: ", Describe(mark), " (", result.states, " positions)");
        watch->Show(mark);
      });
}

void WinnableWatch::Show(Mark mark) {
  shown_ = mark;
  engine::Node* n = markNode.Get();
  if (!n) return;
  n->SetActive(mark != Mark::None);
  if (mark == Mark::None) return;
  if (engine::Image* image = n->As<engine::Image>()) image->sprite = marks[static_cast<int>(mark)];
}

}  // namespace klondike
