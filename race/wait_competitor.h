#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "framework/dialog.h"

namespace engine {
class Node;
}

namespace klondike {

// The dialog shown while a competitor is searched for: a message whose dots count up and
// start again, and a cancel button.
class WaitCompetitor : public Dialog {
 public:
  static inline const std::string MESSAGE = "Finding your competitor ";

  engine::Handle<engine::Node> messageText;
  int numberPoint = 0;

  void OnStart() override;
  void OnCancelClick();
  // "", ".", ".." or "..." for 0, 1, 2 and anything else.
  static std::string GetPoint(int number);

 private:
  engine::Sequence ShowDots();
};

}  // namespace klondike
