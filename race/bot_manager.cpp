#include "race/bot_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "stats/utils.h"
#include "table/const.h"
#include "table/game_state.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

// Without winning times to go by, the bot takes three to five minutes.
constexpr int kFirstRaceShortest = 180, kFirstRaceLongest = 300;
constexpr int kLeaveChance = 96;        // a draw from 0 below 100 at least this leaves the race
constexpr int kOpeningGainChance = 80;  // a draw above this gains a card in the opening

}  // namespace

engine::Handle<BotManager> BotManager::instance;

void BotManager::OnCreated() {
  instance = HandleAs<BotManager>();
}

void BotManager::Begin() {
  engine::Random& random = world().random();
  totalTime = GetTotalTime();
  botLeaveRoom = random.Range(0, 100) >= kLeaveChance;
  if (botLeaveRoom) timeLeave = static_cast<int>(random.Range(0.3f * totalTime, 0.8f * totalTime));
  if (reporting_) StopSequence(reporting_);
  reporting_ = StartSequence(ReportProgress());
}

int BotManager::GetTotalTime() {
  engine::Random& random = world().random();
  // The store caps every time at 300 s; an entry outside 1..300 is damage, and a 0 or a
  // huge one would make a pace of nothing or overflow the sum.
  std::vector<int> times = Corvane::Utils::GetWinTimes(world().prefs());
  std::erase_if(times, [](int t) { return t < 1 || t > Corvane::Utils::MAX_WIN_TIME; });
  if (times.empty()) return random.Range(kFirstRaceShortest, kFirstRaceLongest);
  long long sum = 0;
  for (int t : times) sum += t;
  const int average = static_cast<int>(sum / static_cast<long long>(times.size()));
  const float drawn = random.Range(average - 0.5f * average, average + 0.2f * average);
  return std::max(1, static_cast<int>(drawn));
}

int BotManager::GetProgress(int second) const {
  const float p = secondPeriod > 300   ? 1.5f
                  : secondPeriod > 240 ? 2.0f
                  : secondPeriod > 180 ? 2.2f
                                       : 2.6f;
  const float total = static_cast<float>(std::max(1, totalTime));
  const float cards = static_cast<float>(Const::NUM_OF_CARDS) / std::pow(total, p) *
                      std::pow(static_cast<float>(std::max(0, second)), p);
  // Late seconds of a short curve lie far past 52, beyond what an int holds.
  if (!(cards < Const::NUM_OF_CARDS)) return Const::NUM_OF_CARDS;
  return static_cast<int>(cards);
}

std::string BotManager::GetBotName() {
  return "player" + std::to_string(world().random().Range(1001, 9999));
}

engine::Sequence BotManager::ReportProgress() {
  engine::Random& random = world().random();
  int second = 0;
  const int firstPeriod = random.Range(totalTime / 10, totalTime / 5);
  secondPeriod = totalTime - firstPeriod;
  int firstPeriodProgress = 0;
  while (true) {
    int progress = 0;
    if (second < firstPeriod) {
      if (random.Range(0, 100) > kOpeningGainChance) ++firstPeriodProgress;
      progress = firstPeriodProgress;
    } else {
      progress = GetProgress(second - firstPeriod) + firstPeriodProgress;
    }
    progress = std::min(progress, Const::NUM_OF_CARDS);
    co_await engine::Wait(1);
    if (MainController* game = MainController::instance.Get()) {
      game->OnProgressChanged(false, progress);
      if (botLeaveRoom && second > timeLeave) game->OnBotLeaveRoom();
    }
    ++second;
    if (GameState::isMultiplayerFinished) co_return;
  }
}

}  // namespace klondike
