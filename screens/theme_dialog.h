#pragma once

#include "framework/ok_dialog.h"
#include "screens/radio_group.h"

namespace klondike {

// The card face theme, the card back theme and the table background. The confirm button
// stores the three and tells every background on screen; cancel stores nothing.
class ThemeDialog : public YesNoDialog {
 public:
  engine::Handle<RadioGroup> front;
  engine::Handle<RadioGroup> back;
  engine::Handle<RadioGroup> background;

  void OnStart() override;
  void SaveSetting();
};

}  // namespace klondike
