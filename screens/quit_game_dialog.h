#pragma once

#include "framework/ok_dialog.h"

namespace klondike {

// The quit question: yes ends the program, no only closes the question.
class QuitGameDialog : public YesNoDialog {
 public:
  void OnStart() override;
  void Quit();
};

}  // namespace klondike
