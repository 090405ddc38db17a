#pragma once

#include "framework/dialog.h"

namespace klondike {

// Asks which deal comes next: a random one, a winnable one, or this one again.
class NewDealDialog : public Dialog {
 public:
  static constexpr int RANDOM = 0, WINNABLE = 1, REPLAY = 2;

  // Deals as chosen, clicks, and closes.
  void OnClick(int index);
};

}  // namespace klondike
