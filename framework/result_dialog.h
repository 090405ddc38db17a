#pragma once

#include "framework/dialog.h"

namespace klondike {

// The base of the dialogs that close a won game or race: three link buttons to the game's
// pages and a done button.
class ResultDialog : public Dialog {
 public:
  static constexpr int FACEBOOK = 0, GOOGLE = 1, RATE = 2;

  // Opens the page of a link button and remembers the visit the game keeps: the social
  // page as liked, the store page as rated; then the click.
  void OnClick(int index);
  void DoneClick();
};

}  // namespace klondike
