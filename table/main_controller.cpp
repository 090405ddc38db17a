// The game controller's start, new games and deals, clearing the table, the per-frame
// step and the pause step.
#include "table/main_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "framework/music.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "table/const.h"
#include "table/deal_controller.h"
#include "table/game_state.h"
#include "table/hint_stack.h"

namespace klondike {

engine::Handle<MainController> MainController::instance;
bool MainController::dealLastDealOnStart = false;

MainController::DraggingFlag::operator bool() const {
  const MainController* controller = instance.Get();
  return controller && controller->AnyCardBusy();
}

void MainController::OnCreated() {
  BaseController::OnCreated();
  instance = HandleAs<MainController>();
  WireTable();
}

void MainController::WireTable() {
  const auto context = HandleAs<TableContext>();
  for (CardStack* pile : AllStacks()) pile->table = context;
  if (HintStack* hint = hintStack.Get()) hint->table = context;
}

void MainController::OnStart() {
  BaseController::OnStart();
  CalculateCardSize();
  InitScreenOrientation();
  // The engine tracks one pointer only, so there is no multi-touch to switch off.
  InitStackIndex();
  status = START;
  if (StatusBar* bar = statusBar.Get()) bar->Init();
  steps.clear();
  isAutoPlaying = false;
  isMultiplayer = GameState::isMultiplayer;
  isUsingBot = GameState::isUsingBot;
  // A race is undecided from its first frame, so leaving while it is dealt still warns,
  // whatever the last race left behind.
  if (isMultiplayer) GameState::isMultiplayerFinished = false;
  if (StatusBar* bar = statusBar.Get()) bar->node().SetActive(!isMultiplayer);
  if (RaceBar* bar = multiplayerBar.Get()) bar->node().SetActive(isMultiplayer);
  StartGame();
  if (Music* music = Music::instance.Get()) music->Play(Music::Type::MainMusic);
}

void MainController::StartGame() {
  if (isMultiplayer) {
    playMode = MULTIPLAYER_MODE;
    CreateNewGame();
  } else if (std::exchange(dealLastDealOnStart, false)) {
    playMode = NORMAL_MODE;
    ShareCards(DealController::GetLastDeal(world()));
  } else {
    const std::optional<SavedGameProgress> saved = SavedGameProgress::LoadGame(world().prefs());
    if (!saved || saved->IsEmpty() || !LoadLastDeal(*saved)) {
      engine::Log::Info("game: a new game");
      CreateNewGame();
    }
    playMode = NORMAL_MODE;
  }
  UpdateButtonsVisibility();
}

void MainController::CreateNewGame() {
  // A race's deal is not recorded: the last deal stays the player's own, for Replay.
  if (isMultiplayer) {
    ShareCards(DealController::ShuffleDeal(world()));
    return;
  }
  const bool draw3 = Corvane::Utils::IsDraw3Mode(world().prefs());
  ShareCards(DealController::CreateRandomDeal(world(), draw3));
}

void MainController::ResetNewDeal(bool winnable, bool replay) {
  DealAfresh([this, winnable, replay] {
    if (replay) return DealController::GetLastDeal(world());
    if (winnable)
      return DealController::CreateWinnableDeal(world(),
                                                Corvane::Utils::IsDraw3Mode(world().prefs()));
    return DealController::CreateRandomDeal(world(), false);
  });
}

void MainController::ResetHardDeal() {
  DealAfresh([this] {
    return DealController::CreateHardDeal(world(), Corvane::Utils::IsDraw3Mode(world().prefs()));
  });
}

void MainController::DealAfresh(const std::function<std::vector<int>()>& makeDeal) {
  if (status == SHARING) return;
  steps.clear();
  if (engine::Node* m = menu.Get()) m->SetActive(true);
  if (engine::Node* s = solveMenu.Get()) s->SetActive(false);
  if (engine::Node* p = preventClick.Get()) p->SetActive(false);
  ResetAll();
  playMode = NORMAL_MODE;
  ShareCards(makeDeal());
  UpdateButtonsVisibility();
}

void MainController::ResetAll() {
  status = START;
  EndAutoPlay();
  // A line found for the cards about to go means nothing for the next ones.
  solutionWorker_.Cancel();
  solutionLine_.clear();
  solutionPending_ = false;
  if (StatusBar* bar = statusBar.Get()) bar->Init();
  for (auto& a : aceStacks)
    if (AceStack* pile = a.Get()) pile->Reset();
  for (auto& s : startStacks)
    if (CardStack* pile = s.Get()) pile->Reset();
  if (Stock* s = stock.Get()) {
    if (engine::Node* badge = s->number.Get()) badge->SetActive(false);
    // A draw or recycle still running holds cards that are about to go: stop it, or it
    // would touch them after they are destroyed.
    s->StopAllSequences();
    s->Reset();
  }
  if (ShownUpStock* waste = shownUpStock.Get()) {
    waste->StopAllSequences();
    waste->Reset();
  }
  for (auto& c : cards) {
    if (Card* card = c.Get()) {
      world().tweens().Stop(card->node());
      world().Destroy(card->node());
    }
  }
  cards.clear();
}

void MainController::UpdateButtonsVisibility() {
  if (engine::Node* solve = solveBtn.Get()) solve->SetActive(false);
  if (engine::Node* newDeal = newDealBtn.Get()) newDeal->SetActive(!isMultiplayer);
  // A replay would deal the race again from its start, with a second competitor.
  if (engine::Node* howToWin = howToWinBtn.Get()) howToWin->SetActive(!isMultiplayer);
  if (Header* strip = header.Get()) strip->SpreadMenuButtons();
}

void MainController::InitStackIndex() {
  int index = 0;
  for (auto& a : aceStacks)
    if (AceStack* pile = a.Get()) pile->stackIndex = index++;
  for (auto& s : startStacks)
    if (CardStack* pile = s.Get()) pile->stackIndex = index++;
  if (Stock* s = stock.Get()) s->stackIndex = index++;
  if (ShownUpStock* waste = shownUpStock.Get()) waste->stackIndex = index;
}

std::vector<CardStack*> MainController::AllStacks() const {
  std::vector<CardStack*> piles;
  for (auto& a : aceStacks) piles.push_back(a.Get());
  for (auto& s : startStacks) piles.push_back(s.Get());
  piles.push_back(stock.Get());
  piles.push_back(shownUpStock.Get());
  std::erase(piles, nullptr);
  return piles;
}

CardStack* MainController::GetStack(int stackIndex) const {
  const int nAce = static_cast<int>(aceStacks.size());
  const int nStart = static_cast<int>(startStacks.size());
  if (stackIndex >= 0 && stackIndex < nAce) return aceStacks[stackIndex].Get();
  if (stackIndex >= nAce && stackIndex < nAce + nStart) return startStacks[stackIndex - nAce].Get();
  if (const Stock* s = stock.Get(); s && stackIndex == s->stackIndex) return stock.Get();
  return shownUpStock.Get();
}

void MainController::BeginDeal() {
  status = PLAYING;
  StartTimer();
}

void MainController::StartPlaying() {
  // The first touch of a game starts it and its clock; later ones leave the clock alone.
  if (status == PLAYING) return;
  status = PLAYING;
  StartTimer();
}

bool MainController::AnyCardBusy() const {
  for (auto& c : cards)
    if (const Card* card = c.Get(); card && card->IsBusy()) return true;
  return false;
}

bool MainController::IsBusy() const {
  const Stock* s = stock.Get();
  return (s && s->drawing) || AnyCardBusy();
}

bool MainController::IsAtRest() const {
  if (status == SHARING || IsBusy() || LayoutPending()) return false;
  if (layoutSequence_ && world().scheduler().IsRunning(layoutSequence_)) return false;
  if (const ShownUpStock* waste = shownUpStock.Get(); waste && waste->HasPendingFan()) return false;
  for (auto& c : cards) {
    const Card* card = c.Get();
    if (!card) continue;
    const CardStack* pile = card->Pile();
    if (world().tweens().IsMoving(card->node())) return false;
    if (pile && card->node().parent() != &pile->node()) return false;
  }
  return true;
}

bool MainController::TakesPlayerInput() const {
  if (status == SHARING || IsBusy()) return false;
  if (const DialogController* dialogs = DialogController::instance.Get();
      dialogs && dialogs->IsDialogShowing())
    return false;
  const engine::Node* blocker = preventClick.Get();
  return !(blocker && blocker->ActiveSelf()) && !IsCovered();
}

float MainController::MoveSpeed() const {
  // A solution replayed by the game runs half as fast again.
  return playMode == AUTO_MODE ? Const::MOVE_SPEED * 1.5f : Const::MOVE_SPEED;
}

void MainController::AddScore(int points) {
  if (StatusBar* bar = statusBar.Get()) bar->PlusScore(points);
}

void MainController::OnUpdate() {
  if (world().input().BackPressed()) {
    if (IsCovered()) {
      if (closeCover) closeCover();
    } else if (DialogController* dialogs = DialogController::instance.Get()) {
      if (Dialog* pause = dialogs->GetDialog(DialogType::Pause))
        dialogs->ShowDialog(pause, DialogShow::REPLACE_CURRENT);
    }
  }
  UpdateScreenOrientation();
  SaveAtRest();
  solutionWorker_.Deliver();
}

bool MainController::IsCovered() const {
  const engine::Node* panel = cover.Get();
  return panel && panel->ActiveInHierarchy();
}

void MainController::OnAppPause(bool paused) {
  // Both on pause and on resume, so the store always holds the table as it was last left.
  SaveCurrentGameProgress();
  BaseController::OnAppPause(paused);
}

// --- the clock ---

engine::Sequence MainController::UpdateTimerText() {
  co_await engine::Wait(1);
  while (true) {
    if (status != PLAYING) co_return;
    if (playMode != AUTO_MODE || isAutoPlaying)
      if (StatusBar* bar = statusBar.Get()) bar->PlusTime();
    co_await engine::Wait(1);
  }
}

void MainController::StartTimer() {
  // A clock that has not yet seen its status leave PLAYING would tick alongside.
  if (timerSequence_) StopSequence(timerSequence_);
  timerSequence_ = StartSequence(UpdateTimerText());
}

}  // namespace klondike
