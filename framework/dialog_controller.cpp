/*
 * Makes a window from the template of its kind and keeps the open windows on a stack of handles,
 * with current naming the one in front. The message and question helpers and the requests by kind
 * all end in ShowDialog, which first settles the old front window by the show option, then
 * subscribes to the new one and shows it. A close comes back through OnOneDialogClosed, which pops
 * the stack and shows the next live entry again. The stack does not own its windows, so an entry
 * may already be gone and is tested first.
 */
#include "framework/dialog_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "framework/cutils.h"
#include "framework/ok_dialog.h"

namespace klondike {
namespace {

// Freed, or marked for destruction and freed at the end of the frame.
bool Gone(const engine::Handle<Dialog>& dialog) {
  // The empty handle has to be ruled out first, as the second test goes through it.
  return !dialog || dialog->node().IsDestroyed();
}

// A new dialog of a kind whose template must make a T; a template that makes another kind
// is a set-up error, and its copy is not left about the screen.
template <typename T>
T* MakeDialog(DialogController& manager, DialogType type) {
  Dialog* dialog = manager.GetDialog(type);
  if (!dialog) return nullptr;
  if (auto* typed = dynamic_cast<T*>(dialog)) return typed;
  engine::Log::Error("dialogs: template ", static_cast<int>(type), " makes the wrong dialog");
  manager.world().Destroy(dialog->node());
  return nullptr;
}

}  // namespace

engine::Handle<DialogController> DialogController::instance;

void DialogController::OnCreated() {
  // A second services copy is already marked for destruction here and must not take over instance
  // from the live manager.
  if (node().IsDestroyed()) return;
  instance = HandleAs<DialogController>();
  if (baseDialogs.size() < kDialogTypeSlots) baseDialogs.resize(kDialogTypeSlots);
  sceneToken_ = world().onSceneLeaving.Subscribe([self = HandleAs<DialogController>()](int) {
    if (DialogController* manager = self.Get()) manager->CloseAllDialogs();
  });
}

void DialogController::OnDestroyed() {
  world().onSceneLeaving.Unsubscribe(sceneToken_);
}

Dialog* DialogController::GetDialog(DialogType type) {
  const auto index = static_cast<std::size_t>(type);
  // A caller may pass any number: -1 turns into a huge index and fails the range test, while a gap
  // such as 10 is in range and is refused if its slot is empty.
  if (index >= baseDialogs.size() || !baseDialogs[index]) {
    engine::Log::Error("dialogs: no template for dialog kind ", index);
    return nullptr;
  }
  engine::Node& copy =
      world().Instantiate(baseDialogs[index], &node(), {0, 0, 0}, "Dialog" + std::to_string(index));
  Dialog* dialog = copy.GetInChildren<Dialog>();
  if (!dialog) {
    engine::Log::Error("dialogs: template ", index, " has no dialog");
    world().Destroy(copy);
    return nullptr;
  }
  // The field starts as Ok in every dialog, and CloseDialog and IsDialogShowing compare it, so it
  // must be set before the dialog is handed out.
  dialog->dialogType = type;
  return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog) return;
  if (dialog->node().IsDestroyed()) {
    engine::Log::Warn("dialogs: a closed dialog cannot be shown again");
    return;
  }
  if (Dialog* top = current.Get()) {
    switch (option) {
      case DialogShow::STACK:
        top->Hide();
        break;
      case DialogShow::REPLACE_CURRENT:
        top->Close();
        break;  // pops it, may re-show one
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        // The refused copy already exists under the manager's node, so it is destroyed here; its
        // listeners go with it, and onDialogsOpened is not raised.
        world().Destroy(dialog->node());
        return;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT:
        break;
    }
  }
  // Set only after the switch, because closing the old front dialog resets current and may point
  // it at the one beneath. With A and B open, replacing B by C leaves A and C on the stack.
  current = dialog->HandleAs<Dialog>();
  // A dialog shown again still has its stack entry and its subscriptions; going on would add both
  // a second time, and one close would then be handled twice.
  if (option == DialogShow::SHOW_PREVIOUS) {
    dialog->Show();
    if (onDialogsOpened.HasListeners()) onDialogsOpened.Raise();
    return;
  }
  const auto self = HandleAs<DialogController>();
  dialog->onDialogOpened.Subscribe([self](Dialog* d) {
    if (DialogController* manager = self.Get()) manager->OnOneDialogOpened(d);
  });
  dialog->onDialogClosed.Subscribe([self](Dialog* d) {
    if (DialogController* manager = self.Get()) manager->OnOneDialogClosed(d);
  });
  // Pushed and subscribed before Show, so that a close raised from within Show would find its
  // entry to pop.
  dialogs.push_back(current);
  dialog->Show();
  if (onDialogsOpened.HasListeners()) onDialogsOpened.Raise();
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
  ShowDialog(GetDialog(type), option);
}

void DialogController::ShowDialog(int type) {
  ShowDialog(GetDialog(static_cast<DialogType>(type)), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
  auto* dialog = MakeDialog<OkDialog>(*this, DialogType::Ok);
  if (!dialog) return;
  CExtension::SetText(dialog->title.Get(), title);
  CExtension::SetText(dialog->message.Get(), content);
  dialog->onOkClick = std::move(onOkListener);
  ShowDialog(dialog, option);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListener, DialogShow option) {
  auto* dialog = MakeDialog<YesNoDialog>(*this, DialogType::YesNo);
  if (!dialog) return;
  CExtension::SetText(dialog->title.Get(), title);
  CExtension::SetText(dialog->message.Get(), content);
  dialog->onYesClick = std::move(onYesListener);
  dialog->onNoClick = std::move(onNoListener);
  ShowDialog(dialog, option);
}

void DialogController::CloseCurrentDialog() {
  if (Dialog* d = current.Get()) d->Close();
}

void DialogController::CloseDialog(DialogType type) {
  // Looks at the front dialog only: one of this kind lower in the stack stays open.
  if (Dialog* d = current.Get(); d && d->dialogType == type) d->Close();
}

bool DialogController::IsDialogShowing() const {
  return !Gone(current);
}

bool DialogController::IsDialogShowing(DialogType type) const {
  return IsDialogShowing() && current->dialogType == type;
}

bool DialogController::TakesBackKey(const Dialog& dialog) {
  const std::uint64_t frame = world().time().frameCount;
  // If B closes on the back key in frame 500 and A beneath becomes current, A may ask in the same
  // frame, but backKeyFrame_ is already 500 and it is refused.
  if (&dialog != current.Get() || backKeyFrame_ == frame) return false;
  backKeyFrame_ = frame;
  return true;
}

void DialogController::OnOneDialogOpened(Dialog*) {}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
  if (dialog != current.Get()) return;
  // Emptied before onDialogsClosed is raised, so its listeners already get false from
  // IsDialogShowing.
  current.Reset();
  if (!dialogs.empty()) dialogs.pop_back();
  // One that closed while another was over it stays on the stack until here: skip it.
  while (!dialogs.empty() && Gone(dialogs.back())) dialogs.pop_back();
  if (dialogs.empty()) {
    if (onDialogsClosed.HasListeners()) onDialogsClosed.Raise();
    return;
  }
  // With A, B and C open and B closed earlier under C, closing C drops C and B and brings A back
  // here.
  ShowDialog(dialogs.back().Get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::CloseAllDialogs() {
  if (dialogs.empty()) return;
  // Off the stack first, so that closing one does not bring up the one beneath.
  const auto open = std::exchange(dialogs, {});
  // With no current dialog, the closed events raised in the loop below stop at the first test of
  // OnOneDialogClosed.
  current.Reset();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (Gone(*it)) continue;
    Dialog& dialog = **it;
    if (dialog.IsShowing())
      dialog.Close();
    else
      world().Destroy(dialog.node());
  }
  if (onDialogsClosed.HasListeners()) onDialogsClosed.Raise();
}

}  // namespace klondike
