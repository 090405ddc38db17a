#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "framework/dialog.h"

namespace klondike {

// The one dialog manager: makes dialogs from templates by kind, shows them by a show
// option, keeps the open ones on a stack and re-shows the one beneath when the top closes.
class DialogController : public engine::Behaviour {
 public:
  static engine::Handle<DialogController> instance;

  engine::Handle<Dialog> current;
  std::vector<engine::Template> baseDialogs;  // by DialogType number
  engine::Event<> onDialogsOpened;
  engine::Event<> onDialogsClosed;
  std::vector<engine::Handle<Dialog>> dialogs;  // the stack, top last

  // A new, unshown dialog of this kind (nullptr when the kind has no template).
  Dialog* GetDialog(DialogType type);
  void ShowDialog(Dialog* dialog, DialogShow option);
  void ShowDialog(DialogType type, DialogShow option);
  void ShowDialog(int type);  // for buttons wired up in a scene
  void ShowOkDialog(const std::string& title, const std::string& content,
                    std::function<void()> onOkListener, DialogShow option);
  void ShowYesNoDialog(const std::string& title, const std::string& content,
                       std::function<void()> onYesListener, std::function<void()> onNoListener,
                       DialogShow option);
  void CloseCurrentDialog();
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const;
  bool IsDialogShowing(DialogType type) const;

  // Asked by a dialog that sees the back key: true for the current dialog only, and for
  // one dialog a frame, so one press closes one dialog.
  bool TakesBackKey(const Dialog& dialog);

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnOneDialogOpened(Dialog* dialog);
  void OnOneDialogClosed(Dialog* dialog);
  // Dialogs belong to the scene they were asked in: leaving it closes them all.
  void CloseAllDialogs();

  std::uint64_t backKeyFrame_ = 0;
  engine::Event<int>::Token sceneToken_ = 0;
};

}  // namespace klondike
