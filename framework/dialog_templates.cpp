/*
 * Builds the node trees of the dialogs: a root over the whole canvas, a panel with its labels, and
 * the buttons along the panel's foot. A template adds the dialog component first, because the
 * frame stores its animator and labels in it, and the buttons last, because they sit on the panel
 * the frame returns. Button callbacks hold a handle to the dialog, so a press that arrives after
 * it is gone does nothing.
 */
#include "framework/dialog_templates.h"

#include "art/art.h"
#include "engine/core/animator.h"
#include "framework/cutils.h"
#include "framework/ok_dialog.h"
#include "framework/result_dialog.h"
#include "framework/ui.h"

namespace klondike {
namespace {
constexpr engine::Vec2 kQuestionSize{600, 380};
constexpr engine::Vec2 kButtonSize{220, 84};
constexpr engine::Vec2 kLinkSize{170, 70};
constexpr engine::Vec2 kDoneSize{240, 84};
}  // namespace

engine::Node& DialogFrame(engine::Node& root, Dialog& dialog, engine::Vec2 size) {
  root.rect = engine::RectLayout{};
  // Anchors in opposite corners with no extra size stretch the root to its parent, whatever the
  // size of the panel.
  root.rect->SetAnchors({0, 0}, {1, 1});
  root.rect->sizeDelta = {0, 0};
  engine::Node& panel = ui::Sheet(root, "Panel", size);
  // The pop-in scales the whole panel; the animator lives beside the dialog.
  auto& anim = root.Add<engine::Animator>();
  anim.useRealTime = true;  // dialogs open over a paused game
  art::AddDialogClips(anim);
  dialog.anim = anim.HandleAs<engine::Animator>();
  // Both labels start empty and are kept as handles for the text to be set later. Their widths
  // follow the panel: 600 gives 540 for the title and 520 for the message.
  dialog.title =
      ui::Text(panel, "Title", "", 38, ui::colors::kInk, {0.5f, 1}, {0, -56}, size.x - 60, true)
          .handle();
  dialog.message =
      ui::Text(panel, "Message", "", 30, ui::colors::kInk, {0.5f, 0.5f}, {0, 30}, size.x - 80)
          .handle();
  return panel;
}

engine::Node& TitledFrame(engine::Node& root, Dialog& dialog, engine::Vec2 size,
                          const std::string& title) {
  engine::Node& panel = DialogFrame(root, dialog, size);
  CExtension::SetText(dialog.title.Get(), title);
  // The label is switched off but not removed, so dialog.message still leads to a node.
  if (engine::Node* message = dialog.message.Get()) message->SetActive(false);
  return panel;
}

void AddResultButtons(engine::Node& panel, ResultDialog& dialog) {
  auto handle = dialog.HandleAs<ResultDialog>();
  const char* links[3] = {"Like", "Follow", "Rate"};
  // The index goes to OnClick, so the order of the names must match FACEBOOK, GOOGLE and RATE. The
  // offsets come to -190, 0 and 190, which leaves 20 between buttons 170 wide.
  for (int i = 0; i < 3; ++i)
    ui::TextButton(panel, links[i], links[i], {0.5f, 0}, {(i - 1) * 190.f, 200}, kLinkSize,
                   ui::colors::kNeutral, [handle, i] {
                     if (ResultDialog* d = handle.Get()) d->OnClick(i);
                   });
  ui::TextButton(panel, "Done", "Done", {0.5f, 0}, {0, 80}, kDoneSize, ui::colors::kConfirm,
                 [handle] {
                   if (ResultDialog* d = handle.Get()) d->DoneClick();
                 });
}

engine::Template OkDialogTemplate() {
  // Captures nothing, so each run builds a separate dialog on the root it is given.
  return [](engine::Node& root) {
    auto& dialog = root.Add<OkDialog>();
    engine::Node& panel = DialogFrame(root, dialog, kQuestionSize);
    ui::TextButton(panel, "OkButton", "OK", {0.5f, 0}, {0, 70}, kButtonSize, ui::colors::kConfirm,
                   [d = dialog.HandleAs<OkDialog>()] {
                     if (auto* ok = d.Get()) ok->OnOkClick();
                   });
  };
}

void AddYesNoButtons(engine::Node& panel, YesNoDialog& dialog, const std::string& yes,
                     const std::string& no) {
  const auto d = dialog.HandleAs<YesNoDialog>();
  // Centres at -130 and 130 leave a gap of 40 between two buttons 220 wide.
  ui::TextButton(panel, "YesButton", yes, {0.5f, 0}, {-130, 70}, kButtonSize, ui::colors::kConfirm,
                 [d] {
                   if (auto* yn = d.Get()) yn->OnYesClick();
                 });
  ui::TextButton(panel, "NoButton", no, {0.5f, 0}, {130, 70}, kButtonSize, ui::colors::kCancel,
                 [d] {
                   if (auto* yn = d.Get()) yn->OnNoClick();
                 });
}

engine::Template YesNoDialogTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<YesNoDialog>();
    AddYesNoButtons(DialogFrame(root, dialog, kQuestionSize), dialog);
  };
}

}  // namespace klondike
