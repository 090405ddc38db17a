// The race: both sides' progress, the outcomes with their questions and statistics, the
// watch on the connection, and the warning before a running race is left.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/sound.h"
#include "stats/utils.h"
#include "table/const.h"
#include "table/game_state.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

// In seconds, waited before each probe, the first one included.
constexpr float kConnectionWatchPeriod = 5;

}  // namespace

bool MainController::IsRaceRunning() const {
  return isMultiplayer && !GameState::isMultiplayerFinished;
}

void MainController::UpdateMyProgress() {
  if (isMultiplayer) OnProgressChanged(true, GetNumOfCardInAceStacks());
}

// The value is a count of foundation cards: 51 only moves a bar, while 52 ends the race for
// whichever side reported it.
void MainController::OnProgressChanged(bool mine, int value) {
  if (!isMultiplayer) return;
  RaceBar* bar = multiplayerBar.Get();
  // After the outcome the player's bar still shows their own foundations; the competitor's
  // stays where the race ended, and nothing decides it again.
  if (!IsRaceRunning()) {
    if (mine && bar) bar->SetMyProgress(value);
    return;
  }
  if (bar) {
    if (mine)
      bar->SetMyProgress(value);
    else
      bar->SetTheirProgress(value);
  }
  if (value != Const::NUM_OF_CARDS) return;
  // The race is closed before the outcome is handled, so a second report of 52 or a lost
  // connection finds it over and no result is counted twice.
  FinishRace();
  if (mine)
    OnIWon();
  else
    OnTheyWon();
}

// Raising the flag makes IsRaceRunning false, which turns away every later outcome. The watch is
// stopped before its probes, so it cannot add a new one to the list being cleared.
void MainController::FinishRace() {
  GameState::isMultiplayerFinished = true;
  if (raceWatch_) StopSequence(raceWatch_);
  raceWatch_ = 0;
  for (engine::SequenceId probe : raceProbes_) StopSequence(probe);
  raceProbes_.clear();
}

void MainController::OnIWon() {
  engine::Prefs& prefs = world().prefs();
  DialogController* dialogs = DialogController::instance.Get();
  Dialog* dialog = dialogs ? dialogs->GetDialog(DialogType::Win) : nullptr;
  // Counted before the dialog is checked: the win stands even if no dialog can be shown, and the
  // number displayed includes it.
  const int wins = Corvane::Utils::IncreaseWinCount(prefs);
  if (auto* result = dynamic_cast<RaceResultDialog*>(dialog)) {
    result->SetInfo(wins, Corvane::Utils::GetLoseCount(prefs));
    dialogs->ShowDialog(result, DialogShow::REPLACE_CURRENT);
  } else if (dialog) {
    // A dialog of another type is not going to be shown, so its node is removed.
    world().Destroy(dialog->node());
  }
  if (RaceClock* clock = multiplayerTimer.Get()) {
    // Stopped first, so the time recorded below is the final one.
    clock->Stop();
    Corvane::Utils::UpdateWinTime(prefs, clock->TimeValue());
  }
  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::Win);
  // TrackMoving lists a move before it reports progress, so the winning move is cleared too and
  // Undo has nothing to take back.
  steps.clear();
}

// The steps are kept here, unlike after a win, since the player may go on with the deal and still
// take moves back.
void MainController::OnTheyWon() {
  AskAfterRace("Your competitor won. Continue to complete your deal ?");
  Corvane::Utils::IncreaseLoseCount(world().prefs());
}

void MainController::OnBotLeaveRoom() {
  if (!IsRaceRunning()) return;
  FinishRace();
  Corvane::Utils::IncreaseWinCount(world().prefs());
  AskAfterRace(
      "Your competitor left room or disconnected so you won. Continue to complete your deal ?");
}

void MainController::OnInternetDisconnected() {
  if (isDisconnected || !IsRaceRunning()) return;
  isDisconnected = true;
  FinishRace();
  Corvane::Utils::IncreaseLoseCount(world().prefs());
  AskAfterRace(
      "Your internet is disconnected so your competitor won. Continue to complete your deal ?");
}

void MainController::AskAfterRace(const std::string& message) {
  DialogController* dialogs = DialogController::instance.Get();
  if (!dialogs) return;
  // The answer needs only the world, so it is captured instead of the controller. Yes has no
  // handler: the table stays as it is.
  engine::World* w = &world();
  // No goes home at once; the race's table is not the player's game to keep.
  dialogs->ShowYesNoDialog(
      "", message, nullptr, [w] { CUtils::LoadLevel(*w, 0); }, DialogShow::REPLACE_CURRENT);
}

engine::Sequence MainController::CheckDisConnection() {
  while (!isDisconnected && IsRaceRunning()) {
    co_await engine::Wait(kConnectionWatchPeriod);
    // The race may have ended during the wait; without this second test one more probe would start
    // after FinishRace had cleared them.
    if (isDisconnected || !IsRaceRunning()) co_return;
    // A probe may outlast the period: one that takes 12 seconds overlaps the next two. Hence a
    // list, from which the finished ones are dropped before another joins.
    std::erase_if(raceProbes_,
                  [this](engine::SequenceId id) { return !world().scheduler().IsRunning(id); });
    auto self = HandleAs<MainController>();
    raceProbes_.push_back(CUtils::CheckDisconnection(*this, [self] {
      if (MainController* controller = self.Get()) controller->OnInternetDisconnected();
    }));
  }
}

// True means the caller may leave at once, and the callback is not run. False means the question
// is open, and the callback runs only if the player answers yes.
bool MainController::CheckGotoMenu(std::function<void()> callback) {
  if (!IsRaceRunning() || status == COMPLETE || isDisconnected) return true;
  DialogController* dialogs = DialogController::instance.Get();
  if (!dialogs) return true;
  auto self = HandleAs<MainController>();
  dialogs->ShowYesNoDialog(
      "", "You're playing online, you will lose if you quit. Are you sure ?",
      [self, callback = std::move(callback)] {
        MainController* controller = self.Get();
        // An outcome that came while the question was open has been counted already.
        if (controller && controller->IsRaceRunning()) {
          controller->FinishRace();
          Corvane::Utils::IncreaseLoseCount(controller->world().prefs());
        }
        // Outside the test above, so the player still leaves when the race was decided in the
        // meantime or the controller is gone.
        if (callback) callback();
      },
      nullptr, DialogShow::REPLACE_CURRENT);
  return false;
}

}  // namespace klondike
