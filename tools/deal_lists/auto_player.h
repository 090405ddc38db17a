#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/harness.h"

namespace klondike {

class MainController;

// The real game scene, headless, playing deals through the game's own automatic player as
// fast as the machine allows: time is stepped in large frames, which every wait, flight and
// draw of the table takes in its stride, so a game plays exactly as it would on screen.
class AutoPlayer {
 public:
  struct Result {
    bool won = false;
    int moves = 0;
  };

  // `frame`: the seconds each stepped frame lasts.
  explicit AutoPlayer(float frame = 0.5f);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Who plays: the solution replay with the game's own player only (never the solver's
  // line: what the deal lists are made of), or the solution replay as the player gets it,
  // started at once or asked for as the player asks (the menu's question, answered yes),
  // whose replay of a deal the game's own player would lose follows the solver's line.
  enum class Player { OwnPlayer, Replay, AskedReplay };

  // Deals `deal` for the draw mode and lets `who` play it to its end. `afterMove` runs once
  // the table has come to rest after each recorded move.
  Result Play(const std::vector<int>& deal, bool draw3, Player who = Player::OwnPlayer,
              const std::function<void()>& afterMove = {});

  MainController& game();
  engine::headless::Harness& harness() { return harness_; }

 private:
  bool Run(const std::function<bool()>& done, int maxFrames);
  engine::headless::Harness harness_;
  std::filesystem::path folder_;
  float frame_;
};

// The table as text: thirteen lines "N: 26u 27d ...", piles 0-3 the foundations, 4-10 the
// columns, 11 the stock and 12 the waste, each pile's cards bottom to top with u for a
// face-up and d for a face-down card.
std::string TableText(const MainController& game);

// A deal shuffled from `seed`, the same on every machine.
std::vector<int> SeededDeal(std::uint64_t seed);

}  // namespace klondike
