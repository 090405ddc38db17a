#pragma once

#include "engine/core/controls.h"
#include "framework/ok_dialog.h"
#include "screens/radio_group.h"

namespace klondike {

// Music and sound switches, the switch of the mark that tells whether the deal can still be
// won, and the draw mode (0 draw one, 1 draw three). The confirm button stores them all;
// cancel drops them.
class SettingsDialog : public YesNoDialog {
 public:
  engine::Handle<engine::Toggle> music;
  engine::Handle<engine::Toggle> sound;
  engine::Handle<engine::Toggle> winnableMark;
  engine::Handle<RadioGroup> drawMode;

  void OnStart() override;
  void SaveSetting();
  void OnTongleChanged();
};

}  // namespace klondike
