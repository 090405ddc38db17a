#pragma once

#include <functional>

#include "framework/dialog.h"

namespace klondike {

// A message with one OK button.
class OkDialog : public Dialog {
 public:
  std::function<void()> onOkClick;
  virtual void OnOkClick();
  // Enter is OK.
  void OnUpdate() override;
};

// A question with yes and no buttons; either action may be empty.
class YesNoDialog : public Dialog {
 public:
  std::function<void()> onYesClick;
  std::function<void()> onNoClick;
  virtual void OnYesClick();
  virtual void OnNoClick();
  // Enter is yes.
  void OnUpdate() override;
};

}  // namespace klondike
