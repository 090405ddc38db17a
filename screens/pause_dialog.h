#pragma once

#include "engine/core/controls.h"
#include "engine/core/event.h"
#include "framework/ok_dialog.h"

namespace klondike {

class MainController;

// The game paused: music and sound switches, Continue (yes) and back to the home screen
// (no). Outside a race it stops game time while it is open.
class PauseDialog : public YesNoDialog {
 public:
  engine::Handle<engine::Toggle> music;
  engine::Handle<engine::Toggle> sound;

  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void ContinueClick();
  void MenuClick();
  void GotoMenu();
  void SaveSetting();
  void OnToggleChanged();

 private:
  bool MusicSwitch() const;
  bool SoundSwitch() const;
  // Leaves `game` for the home screen with these switches. Kept apart from the dialog: when
  // the player is asked first, the question has replaced the dialog by the time of a yes.
  static void LeaveForHome(MainController& game, bool musicOn, bool soundOn);
  // Another pause dialog is open: it holds the freeze now.
  bool AnotherPauseDialogOpen() const;
  engine::Event<int>::Token sceneToken_ = 0;
};

}  // namespace klondike
