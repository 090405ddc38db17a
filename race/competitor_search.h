#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace klondike {

// The search for a competitor, started by the home screen's multiplayer button. It opens
// the search dialog, checks that the network can be reached and, a few seconds later,
// pairs the player with the simulated competitor and enters the game scene for a race; or
// tells the player there is no internet. It lives on the home scene's controller, so
// leaving the home scene drops whatever it still has to do.
class CompetitorSearch : public engine::Behaviour {
 public:
  // When the search dialog opened, in seconds of the world's real time (which no change
  // of the wall clock moves).
  double beginWaitingTime = 0;
  bool isUsingBot = false;

  void HandleMultiplayer();
  void ShowWaitCompetitorDialog();
  void OnConnectionListener(int resultCode);
  void UseBotMode();
  void OnFindingCompetitorSuccess();
  void ShowNoInternetDialog();

 private:
  // Runs `step` after `delay` real seconds, but only for the search that asked for it:
  // a later search has a dialog of its own, which an earlier one must not act on.
  void AfterRealtime(float delay, void (CompetitorSearch::*step)());
  bool IsCurrentSearch(std::uint64_t search) const { return search == search_; }
  std::uint64_t search_ = 0;
};

}  // namespace klondike
