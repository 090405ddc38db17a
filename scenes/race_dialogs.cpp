// The dialogs of a race.
#include "scenes/race_dialogs.h"

#include "engine/core/node.h"
#include "framework/cutils.h"
#include "framework/dialog_templates.h"
#include "framework/ui.h"
#include "race/wait_competitor.h"
#include "race/win_dialog.h"

namespace klondike {
namespace {

constexpr engine::Vec2 kSearchSize{600, 380};
constexpr engine::Vec2 kWinSize{620, 560};
constexpr engine::Vec2 kButtonSize{240, 84};
// Wide enough for the message with its three dots, so the dots run on to the right
// while the words stay where they are.
constexpr float kSearchMessageWidth = 440;

// One figure of the race record: its caption over its count. Returns the count's label.
engine::Node& Count(engine::Node& panel, const char* caption, float x, engine::Color color) {
  ui::Text(panel, caption, caption, 28, ui::colors::kInk, {0.5f, 1}, {x, -150}, 220);
  return ui::Text(panel, std::string(caption) + "Value", "", 64, color, {0.5f, 1}, {x, -222}, 220,
                  true);
}

}  // namespace

engine::Template WaitCompetitorTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<WaitCompetitor>();
    engine::Node& panel = DialogFrame(root, dialog, kSearchSize);
    CExtension::SetText(dialog.title.Get(), "Online race");
    if (engine::Node* message = dialog.message.Get()) {
      if (auto* label = message->As<engine::Label>()) {
        label->align = engine::TextAlign::Left;
        label->width = kSearchMessageWidth;
      }
      message->rect->sizeDelta.x = kSearchMessageWidth;
      dialog.messageText = message->handle();
    }
    CExtension::SetText(dialog.messageText.Get(), WaitCompetitor::MESSAGE);
    auto handle = dialog.HandleAs<WaitCompetitor>();
    ui::TextButton(panel, "CancelButton", "Cancel", {0.5f, 0}, {0, 70}, kButtonSize,
                   ui::colors::kCancel, [handle] {
                     if (WaitCompetitor* d = handle.Get()) d->OnCancelClick();
                   });
  };
}

engine::Template WinDialogTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<WinDialog>();
    engine::Node& panel = TitledFrame(root, dialog, kWinSize, "You won the race!");
    dialog.win = Count(panel, "Races won", -140, ui::colors::kConfirm).handle();
    dialog.lose = Count(panel, "Races lost", 140, ui::colors::kCancel).handle();

    AddResultButtons(panel, dialog);
  };
}

}  // namespace klondike
