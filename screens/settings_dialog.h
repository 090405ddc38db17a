#pragma once

#include "engine/core/controls.h"
#include "framework/ok_dialog.h"
#include "screens/radio_group.h"

namespace klondike {

// Music and sound switches and the draw mode (0 draw one, 1 draw three). The confirm button
// stores all three; cancel drops them.
class SettingsDialog : public YesNoDialog {
 public:
  engine::Handle<engine::Toggle> music;
  engine::Handle<engine::Toggle> sound;
  engine::Handle<RadioGroup> drawMode;

  void OnStart() override;
  void SaveSetting();
  void OnTongleChanged();
};

}  // namespace klondike
