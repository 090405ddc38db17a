#include "race/competitor_search.h"

#include "engine/core/world.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "table/game_state.h"

namespace klondike {
namespace {

// The search dialog stays at least this long before a competitor can be found.
constexpr double kShortestSearch = 3;
// After the network answers, the competitor is "found" this many seconds later.
constexpr float kFindShortest = 4, kFindLongest = 6;
constexpr float kNoInternetDelay = 2;

bool SearchDialogShowing() {
  const DialogController* dialogs = DialogController::instance.Get();
  return dialogs && dialogs->IsDialogShowing(DialogType::WaitCompetitor);
}

engine::Sequence CallAfterRealtime(float delay, std::function<void()> step) {
  co_await engine::WaitRealtime(delay);
  step();
}

}  // namespace

void CompetitorSearch::HandleMultiplayer() {
  // A new search: the follow-ups of any earlier one no longer count.
  ++search_;
  isUsingBot = false;
  ShowWaitCompetitorDialog();
  auto self = HandleAs<CompetitorSearch>();
  CUtils::CheckConnection(*this, [self, search = search_](int resultCode) {
    if (CompetitorSearch* s = self.Get(); s && s->IsCurrentSearch(search))
      s->OnConnectionListener(resultCode);
  });
}

void CompetitorSearch::ShowWaitCompetitorDialog() {
  if (DialogController* dialogs = DialogController::instance.Get())
    dialogs->ShowDialog(DialogType::WaitCompetitor, DialogShow::REPLACE_CURRENT);
  beginWaitingTime = world().time().realTime;
}

void CompetitorSearch::OnConnectionListener(int resultCode) {
  if (resultCode == CUtils::kConnected)
    AfterRealtime(world().random().Range(kFindShortest, kFindLongest),
                  &CompetitorSearch::UseBotMode);
  else
    AfterRealtime(kNoInternetDelay, &CompetitorSearch::ShowNoInternetDialog);
}

void CompetitorSearch::AfterRealtime(float delay, void (CompetitorSearch::*step)()) {
  auto self = HandleAs<CompetitorSearch>();
  StartSequence(CallAfterRealtime(delay, [self, step, search = search_] {
    if (CompetitorSearch* s = self.Get(); s && s->IsCurrentSearch(search)) (s->*step)();
  }));
}

void CompetitorSearch::UseBotMode() {
  if (world().time().realTime - beginWaitingTime < kShortestSearch) return;
  isUsingBot = true;
  OnFindingCompetitorSuccess();
}

void CompetitorSearch::OnFindingCompetitorSuccess() {
  if (!SearchDialogShowing()) return;
  DialogController::instance->CloseCurrentDialog();
  CUtils::LoadLevel(world(), 1);
  // The scene changes at the end of this step, so the game scene sees both flags.
  GameState::isMultiplayer = true;
  GameState::isUsingBot = isUsingBot;
}

void CompetitorSearch::ShowNoInternetDialog() {
  if (!SearchDialogShowing()) return;
  DialogController::instance->ShowOkDialog(
      "", "Can't connect to the internet. Please check it and try again", nullptr,
      DialogShow::REPLACE_CURRENT);
}

}  // namespace klondike
