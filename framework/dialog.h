#pragma once

#include <string>

#include "engine/core/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace klondike {

// The kinds of dialog; the number is also the index of the kind's template.
// The gaps in the numbering are kept on purpose.
enum class DialogType {
  QuitGame = 0,
  Pause = 1,
  Settings = 2,
  Theme = 3,
  NewDeal = 4,
  WaitCompetitor = 5,
  Complete = 6,
  YesNo = 7,
  Ok = 8,
  Win = 9,
  InviteFriends = 11,
  Achievement = 12,
  Update = 14,
  Wait = 16,
  PromoteQuit = 17,
  Statistics = 18,  // the player's records, from the home screen
};
inline constexpr int kDialogTypeSlots = 19;  // numbers 0..18

// How a new dialog is shown relative to the current one.
enum class DialogShow {
  DONT_SHOW_IF_OTHERS_SHOWING = 0,
  REPLACE_CURRENT = 1,
  STACK = 2,
  SHOW_PREVIOUS = 3,
  OVER_CURRENT = 4,
};

// The base of every modal window: shows with its "show" animation, closes (destroying
// itself) on request or on the back key.
class Dialog : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Node> title;    // may be empty
  engine::Handle<engine::Node> message;  // may be empty
  engine::Event<Dialog*> onDialogOpened;
  engine::Event<Dialog*> onDialogClosed;
  DialogType dialogType = DialogType::Ok;
  std::string info;  // the animation state last read by IsAvailableToShow
  bool isShowing = false;

  void OnCreated() override;
  virtual void Show();
  virtual void Close();
  void Hide();
  bool IsAvailableToShow();
  bool IsShowing() const { return isShowing; }

  void OnUpdate() override;

 protected:
  // Enter went down in this frame and this dialog, the one on top, answers it; the key is
  // then its alone, so nothing behind the dialog acts on it too.
  bool TakesEnterKey();
  void OnDestroyed() override;
};

}  // namespace klondike
