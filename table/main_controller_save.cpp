// The saved game: the table written as it lies, and laid out again at the next start.
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "stats/status_bar.h"
#include "table/const.h"
#include "table/main_controller.h"
#include "table/pile_ids.h"

namespace klondike {

bool MainController::SaveCurrentGameProgress() {
  // A race or a solution the game replays is not the player's own game: written, it would
  // replace the unfinished game waiting to be resumed, and come back as the player's.
  if (isMultiplayer || playMode != NORMAL_MODE) return false;
  // A draw or a recycle carries cards between the stock and the waste over several frames,
  // and a recycle lists each card in one pile all along, so the count cannot tell.
  if (const Stock* s = stock.Get(); s && s->drawing) return false;
  const std::vector<CardStack*> piles = AllStacks();
  if (piles.size() != piles::kCount) return false;

  SavedGameProgress record;
  if (const StatusBar* bar = statusBar.Get()) {
    record.move = bar->GetMove();
    record.time = bar->GetTime();
    record.score = bar->GetScore();
  }
  for (const CardStack* pile : piles) {
    SaveStack& saved = record.savedStacks.emplace_back();
    for (auto& c : pile->children)
      if (const Card* card = c.Get()) saved.cards.push_back(card->GetSavedCard());
  }
  // Short of 52 while cards wait to be dealt or the table is cleared: the last table
  // written stays.
  if (record.CardCount() != Const::NUM_OF_CARDS || record.IsEmpty()) return false;
  if (const std::string fault = record.TableFault(); !fault.empty()) {
    // It could not be read back; the last table written is the better one to keep.
    engine::Log::Error("saved game: not writing a table that breaks the pile rules (", fault, ")");
    return false;
  }
  SavedGameProgress::SaveGame(world().prefs(), record);
  engine::Log::Info("saved game: written at ", StatusBar::FormatTime(record.time), ", ",
                    record.move, " moves, score ", record.score);
  return true;
}

void MainController::SaveAtRest() {
  // Once the table has come to rest after a move, so a crash loses at most the last
  // second of play; the store itself is written at most once a second.
  if (!saveAtRest_ || !IsAtRest()) return;
  saveAtRest_ = false;
  if (SaveCurrentGameProgress()) world().prefs().SaveSoon();
}

bool MainController::LoadLastDeal(const SavedGameProgress& gameProgress) {
  const std::vector<CardStack*> piles = AllStacks();
  if (piles.size() != piles::kCount || gameProgress.savedStacks.size() != piles::kCount)
    return false;
  if (StatusBar* bar = statusBar.Get())
    bar->SetStatus(gameProgress.time, gameProgress.move, gameProgress.score);
  status = SHARING;
  cards.clear();
  for (CardStack* pile : piles) SpawnCards(gameProgress.savedStacks[pile->stackIndex].cards, *pile);
  if (Stock* s = stock.Get()) s->UpdateNumber();
  status = READY;
  engine::Log::Info("saved game: resumed at ", StatusBar::FormatTime(gameProgress.time), ", ",
                    gameProgress.move, " moves, score ", gameProgress.score);
  return true;
}

void MainController::SpawnCards(const std::vector<SavedCard>& listCards, CardStack& stack) {
  std::vector<engine::Handle<Card>> made;
  // Asked once, before any of these cards joins: they all start on the same spot.
  const engine::Vec3 at = stack.GetNextCardPosition();
  for (const SavedCard& saved : listCards) {
    Card& card = MakeCard(&stack.node(), {0, 0, 0}, saved.index);
    card.node().SetWorldPosition(at);
    if (saved.isShown) card.TurnOverAtOnce(true);
    made.push_back(card.HandleAs<Card>());
    cards.push_back(made.back());
  }
  if (stack.stackType == CardStack::StackType::ShownStock) {
    static_cast<ShownUpStock&>(stack).AddCardsWithoutMove(made);
    return;
  }
  for (auto& c : made)
    if (Card* card = c.Get()) stack.AddCardWithoutMove(*card);
}

}  // namespace klondike
