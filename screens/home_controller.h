#pragma once

#include "table/base_controller.h"

namespace klondike {

// The home screen's controller: its row of buttons, and the main music when it opens.
class HomeController : public BaseController {
 public:
  static constexpr int PLAY = 0, SETTINGS = 1, LEADERBOARD = 2, THEME = 3, MULTIPLAYER = 4,
                       RATE = 5;
  static inline const char* const RATE_KEY = "rate_game";

  void OnStart() override;
  // Every press clicks after its action; an index of no button only clicks.
  void OnClick(int index);
};

}  // namespace klondike
