#pragma once

#include "framework/dialog.h"

namespace klondike {

// Asks which deal comes next: a random one, a winnable one, a hard winnable one (only the
// solver's line wins it), or this one again.
class NewDealDialog : public Dialog {
 public:
  static constexpr int RANDOM = 0, WINNABLE = 1, REPLAY = 2, HARD = 3;

  // Deals as chosen, clicks, and closes.
  void OnClick(int index);
};

}  // namespace klondike
