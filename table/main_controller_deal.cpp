// Dealing: the 52 cards are made on the spawn point, then fly row by row to the seven
// columns and the rest to the stock.
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/sound.h"
#include "table/const.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"

namespace klondike {

engine::SequenceId MainController::ShareCards(std::vector<int> numbers) {
  if (!DealController::IsCompleteDeal(numbers)) {
    // The deal sources never hand out such a deal; refuse it rather than deal a table
    // that breaks the rules.
    engine::Log::Error("deal: refusing a deal that does not hold the 52 cards once each");
    return 0;
  }
  return StartSequence(DealSequence(std::move(numbers)));
}

engine::Sequence MainController::DealSequence(std::vector<int> numbers) {
  status = SHARING;
  cards.clear();
  for (int k = 0; k < Const::NUM_OF_CARDS; ++k)
    cards.push_back(MakeCard(spawnRegion.Get(), {0, 0, 0}, numbers[k]).HandleAs<Card>());
  co_await engine::Wait(0.6f);

  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::DealCard);
  int countIndex = 0;
  const int nColumns = static_cast<int>(startStacks.size());
  for (int start = 0; start < nColumns; ++start) {
    for (int j = start; j < nColumns; ++j) {
      CardStack* column = startStacks[j].Get();
      Card* card = countIndex < static_cast<int>(cards.size()) ? cards[countIndex].Get() : nullptr;
      if (column && card) {
        column->AddCard(*card);
        // The first card of each row is the last its column gets: it turns up in flight.
        if (j == start) card->TurnOver(true);
      }
      ++countIndex;
      co_await engine::Wait(0.04f);
    }
  }

  while (countIndex < static_cast<int>(numbers.size())) {
    Stock* s = stock.Get();
    Card* card = countIndex < static_cast<int>(cards.size()) ? cards[countIndex].Get() : nullptr;
    if (s && card) s->AddCard(*card);
    co_await engine::Wait(0.02f);
    ++countIndex;
  }
  co_await engine::Wait(0.6f);
  if (Stock* s = stock.Get()) s->UpdateNumber();
  OnReady();
}

Card& MainController::MakeCard(engine::Node* parent, engine::Vec3 at, int cardIndex) {
  engine::Node& n = world().Instantiate(cardBase, parent, at, "Card");
  n.SetScale(cardScale);
  Card* card = n.Get<Card>();
  if (!card) card = &n.Add<Card>();
  card->aboveLayer = aboveLayer;
  card->table = HandleAs<TableContext>();
  card->SetCardIndex(cardIndex);
  return *card;
}

void MainController::OnReady() {
  status = READY;
  if (!isUsingBot) return;
  // The race starts when its deal lies: the competitor, the race clock and the watch on
  // the connection.
  if (onRaceBegin) onRaceBegin();
  if (RaceClock* clock = multiplayerTimer.Get()) clock->Run();
  if (raceWatch_) StopSequence(raceWatch_);
  raceWatch_ = StartSequence(CheckDisConnection());
}

}  // namespace klondike
