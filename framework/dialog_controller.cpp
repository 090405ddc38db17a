#include "framework/dialog_controller.h"

#include "engine/core/log.h"
#include "framework/cutils.h"
#include "framework/ok_dialog.h"

namespace klondike {

engine::Handle<DialogController> DialogController::instance;

void DialogController::OnCreated() {
  if (node().IsDestroyed()) return;
  instance = HandleAs<DialogController>();
  if (baseDialogs.size() < kDialogTypeSlots) baseDialogs.resize(kDialogTypeSlots);
}

Dialog* DialogController::GetDialog(DialogType type) {
  const auto index = static_cast<std::size_t>(type);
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
  dialog->dialogType = type;
  return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog) return;
  if (Dialog* top = current.Get()) {
    switch (option) {
      case DialogShow::STACK:
        top->Hide();
        break;
      case DialogShow::REPLACE_CURRENT:
        top->Close();
        break;  // pops it, may re-show one
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        world().Destroy(dialog->node());
        return;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT:
        break;
    }
  }
  current = dialog->HandleAs<Dialog>();
  if (option == DialogShow::SHOW_PREVIOUS) {
    dialog->Show();
    if (onDialogsOpened.HasListeners()) onDialogsOpened.Raise();
    return;
  }
  dialog->onDialogOpened.Subscribe([this](Dialog* d) { OnOneDialogOpened(d); });
  dialog->onDialogClosed.Subscribe([this](Dialog* d) { OnOneDialogClosed(d); });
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
  auto* dialog = dynamic_cast<OkDialog*>(GetDialog(DialogType::Ok));
  if (!dialog) return;
  CExtension::SetText(dialog->title.Get(), title);
  CExtension::SetText(dialog->message.Get(), content);
  dialog->onOkClick = std::move(onOkListener);
  ShowDialog(dialog, option);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListener, DialogShow option) {
  auto* dialog = dynamic_cast<YesNoDialog*>(GetDialog(DialogType::YesNo));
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
  if (Dialog* d = current.Get(); d && d->dialogType == type) d->Close();
}

bool DialogController::IsDialogShowing() const {
  return static_cast<bool>(current);
}

bool DialogController::IsDialogShowing(DialogType type) const {
  const Dialog* d = current.Get();
  return d && d->dialogType == type;
}

void DialogController::OnOneDialogOpened(Dialog*) {}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
  if (dialog != current.Get()) return;
  current.Reset();
  if (!dialogs.empty()) dialogs.pop_back();
  // A dialog that went some other way (its scene left) is no longer on the stack.
  while (!dialogs.empty() && !dialogs.back()) dialogs.pop_back();
  if (dialogs.empty()) {
    if (onDialogsClosed.HasListeners()) onDialogsClosed.Raise();
    return;
  }
  ShowDialog(dialogs.back().Get(), DialogShow::SHOW_PREVIOUS);
}

}  // namespace klondike
