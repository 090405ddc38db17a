// The game controller's start, new games and deals, clearing the table, the per-frame
// step and the pause step.
#include "table/main_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "framework/music.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "table/deal_controller.h"

namespace klondike {

engine::Handle<MainController> MainController::instance;
bool MainController::hasDragging = false;

void MainController::OnCreated() {
  BaseController::OnCreated();
  instance = HandleAs<MainController>();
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
  // Both flags are static and outlive a scene: a flight or a draw abandoned when the last
  // game scene was left would otherwise refuse every card input in this one.
  hasDragging = false;
  Stock::drawing = false;
  // Races come with the race work; until then every game is a normal one.
  isMultiplayer = false;
  isUsingBot = false;
  if (StatusBar* bar = statusBar.Get()) bar->node().SetActive(!isMultiplayer);
  StartGame();
  if (Music* music = Music::instance.Get()) music->Play(Music::Type::MainMusic);
}

void MainController::StartGame() {
  if (isMultiplayer) {
    playMode = MULTIPLAYER_MODE;
    CreateNewGame();
  } else {
    // Resuming the saved game comes with the save work; until then a game always starts
    // with a new deal.
    CreateNewGame();
    playMode = NORMAL_MODE;
  }
  UpdateButtonsVisibility();
}

void MainController::CreateNewGame() {
  const bool draw3 = Corvane::Utils::IsDraw3Mode(world().prefs());
  ShareCards(DealController::CreateRandomDeal(world(), draw3));
}

void MainController::ResetNewDeal(bool winnable, bool replay) {
  if (status == SHARING) return;
  steps.clear();
  if (engine::Node* m = menu.Get()) m->SetActive(true);
  if (engine::Node* s = solveMenu.Get()) s->SetActive(false);
  if (engine::Node* p = preventClick.Get()) p->SetActive(false);
  ResetAll();
  playMode = NORMAL_MODE;
  std::vector<int> deal;
  if (replay)
    deal = DealController::GetLastDeal(world());
  else if (winnable)
    deal =
        DealController::CreateWinnableDeal(world(), Corvane::Utils::IsDraw3Mode(world().prefs()));
  else
    deal = DealController::CreateRandomDeal(world(), false);
  ShareCards(std::move(deal));
  UpdateButtonsVisibility();
}

void MainController::ResetAll() {
  status = START;
  isAutoPlaying = false;
  hasDragging = false;
  if (StatusBar* bar = statusBar.Get()) bar->Init();
  for (auto& a : aceStacks)
    if (AceStack* pile = a.Get()) pile->Reset();
  for (auto& s : startStacks)
    if (CardStack* pile = s.Get()) pile->Reset();
  if (Stock* s = stock.Get()) {
    if (engine::Node* badge = s->number.Get()) badge->SetActive(false);
    // A draw or recycle still running holds cards that are about to go: stop it, or it
    // would touch them after they are destroyed and keep the draw flag set for good.
    s->StopAllSequences();
    s->Reset();
  }
  if (ShownUpStock* waste = shownUpStock.Get()) {
    waste->StopAllSequences();
    waste->Reset();
  }
  Stock::drawing = false;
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

void MainController::OnUpdate() {
  if (world().input().BackPressed()) {
    if (DialogController* dialogs = DialogController::instance.Get())
      if (Dialog* pause = dialogs->GetDialog(DialogType::Pause))
        dialogs->ShowDialog(pause, DialogShow::REPLACE_CURRENT);
  }
  UpdateScreenOrientation();
}

void MainController::OnAppPause(bool paused) {
  // Writing the table as the saved game comes with the save work.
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
