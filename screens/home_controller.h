#pragma once

#include "engine/core/handle.h"
#include "race/competitor_search.h"
#include "table/base_controller.h"

namespace klondike {

// The home screen's controller: its row of buttons, and the main music when it opens.
class HomeController : public BaseController {
 public:
  static constexpr int PLAY = 0, SETTINGS = 1, LEADERBOARD = 2, THEME = 3, MULTIPLAYER = 4,
                       RATE = 5;
  static inline const char* const RATE_KEY = "rate_game";

  // The search for a race's competitor, beside the controller, so that leaving the home
  // scene ends it.
  engine::Handle<CompetitorSearch> search;

  void OnStart() override;
  // Every press clicks after its action; an index of no button only clicks.
  void OnClick(int index);
  // The multiplayer button: searches for a competitor and enters a race.
  void HandleMultiplayer();
};

}  // namespace klondike
