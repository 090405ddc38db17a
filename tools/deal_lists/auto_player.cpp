/*
 * Plays given deals through the real game scene without a window and reports whether each was won
 * and in how many moves. The constructor loads the scene on a preference store in a temporary
 * folder and waits for the opening deal to lie. Each later game reuses that scene: the deal and
 * draw mode go in through the store, the table is redealt from it, and frames are stepped until
 * the automatic player ends.
 */
#include "tools/deal_lists/auto_player.h"

#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/ok_dialog.h"
#include "scenes/scenes.h"
#include "stats/status_bar.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

// Only makes up a name; two random numbers keep apart the stores of players running in parallel
// processes.
std::filesystem::path FreshFolder() {
  std::random_device entropy;
  return std::filesystem::temp_directory_path() /
         ("klondike-auto-player-" + std::to_string(entropy()) + std::to_string(entropy()));
}

}  // namespace

AutoPlayer::AutoPlayer(float frame) : folder_(FreshFolder()), frame_(frame) {
  harness_.UsePrefs(folder_);
  RegisterScenes(harness_.world());
  harness_.world().LoadScene(1);
  harness_.Step(frame_);
  // The scene opens on a deal of its own; a new one is refused until it lies.
  Run([&] { return game().status == MainController::READY && game().IsAtRest(); }, 10000);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
AutoPlayer::~AutoPlayer() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

MainController& AutoPlayer::game() {
  return *MainController::instance.Get();
}

bool AutoPlayer::Run(const std::function<bool()>& done, int maxFrames) {
  return harness_.RunUntil(done, maxFrames, frame_);
}

AutoPlayer::Result AutoPlayer::Play(const std::vector<int>& deal, bool draw3, Player who,
                                    const std::function<void()>& afterMove) {
  engine::Prefs& prefs = harness_.world().prefs();
  prefs.SetString(DealController::LAST_DEAL_KEY, CUtils::BuildStringFromCollection(deal, ' '));
  prefs.SetInt("draw_mode", draw3 ? 1 : 0);
  // Whatever is left of the last game (its result or new-deal dialog) goes with it.
  if (DialogController* dialogs = DialogController::instance.Get()) dialogs->CloseCurrentDialog();
  game().ResetNewDeal(true, true);
  // A refused deal leaves another status, and the result is then a loss in 0 moves.
  if (game().status != MainController::SHARING) return {};
  Run([&] { return game().status == MainController::READY && game().IsAtRest(); }, 10000);

  game().solverLines = who != Player::OwnPlayer;
  switch (who) {
    case Player::OwnPlayer:
    case Player::Replay:
      game().PlaySolution();
      break;
    case Player::AskedReplay: {
      game().StartHowToWin();
      auto* question = dynamic_cast<YesNoDialog*>(DialogController::instance->current.Get());
      if (!question) return {};
      question->OnYesClick();
      break;
    }
  }
  // Move count at the last afterMove call. If the count goes from 4 to 6 between two checks,
  // afterMove runs once, at 6.
  std::size_t printed = 0;
  // The loop may be waiting out its first delay; it ends on a won table, or by itself.
  bool started = false;
  Run(
      [&] {
        MainController& g = game();
        if (afterMove && g.statusBar->GetMove() > static_cast<int>(printed) && !g.stock->drawing) {
          printed = static_cast<std::size_t>(g.statusBar->GetMove());
          afterMove();
        }
        // Latches once the loop has been seen running; without it the wait would end on the first
        // frame, before any move.
        started = started || g.isAutoPlaying;
        const bool over = g.status == MainController::COMPLETE || (started && !g.isAutoPlaying);
        return over && g.IsAtRest();
      },
      200000);
  // A game that uses up its frames also counts as not won, with the moves made so far.
  return {game().status == MainController::COMPLETE, game().statusBar->GetMove()};
}

std::string TableText(const MainController& game) {
  std::ostringstream text;
  const std::vector<CardStack*> piles = game.AllStacks();
  for (std::size_t i = 0; i < piles.size(); ++i) {
    text << i << ":";
    for (auto& c : piles[i]->children)
      if (const Card* card = c.Get())
        text << ' ' << card->cardIndex << (card->IsShown() ? 'u' : 'd');
    text << '\n';
  }
  return text.str();
}

std::vector<int> SeededDeal(std::uint64_t seed) {
  std::vector<int> deal(52);
  for (int i = 0; i < 52; ++i) deal[i] = i;
  // Fisher-Yates from the end, drawing with a generator whose sequence the standard fixes.
  std::mt19937_64 generator(seed);
  // With n = 52, k falls in 0 to 51 and that card goes to position 51, which later rounds leave
  // alone. Plain modulo is used because the standard library's distributions may differ between
  // implementations.
  for (std::size_t n = deal.size(); n > 1; --n) {
    const std::size_t k = generator() % n;
    std::swap(deal[k], deal[n - 1]);
  }
  return deal;
}

}  // namespace klondike
