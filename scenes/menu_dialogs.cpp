// The menus' dialogs: their panels, buttons and switches, and their hand-over to the dialog
// manager.
#include "scenes/menu_dialogs.h"

#include "art/art.h"
#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/services.h"
#include "framework/ui.h"
#include "scenes/settings_dialogs.h"
#include "screens/new_deal_dialog.h"
#include "screens/pause_dialog.h"
#include "screens/quit_game_dialog.h"

namespace klondike {
namespace {

constexpr engine::Vec2 kWideButton{420, 92};

engine::Template QuitGameDialogTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<QuitGameDialog>();
    engine::Node& panel = DialogFrame(root, dialog, {600, 380});
    // Follows DialogFrame because the message label has to exist before text can be put in it.
    CExtension::SetText(dialog.message.Get(), "Do you want to quit the game?");
    AddYesNoButtons(panel, dialog);
  };
}

// The "on" and "off" pictures of the pause dialog's switches.
struct SwitchLook {
  // Only the two sprite ids are kept, so the pause template holds no reference to the whole sprite
  // set.
  engine::SpriteId on, off;
};

engine::Template PauseDialogTemplate(SwitchLook look) {
  return [look](engine::Node& root) {
    auto& dialog = root.Add<PauseDialog>();
    engine::Node& panel = DialogFrame(root, dialog, {600, 500});
    CExtension::SetText(dialog.title.Get(), "Paused");
    // Both switches share this callback, which does not say which of them moved; the dialog has
    // the two toggle handles stored below to tell their states.
    auto changed = [d = dialog.HandleAs<PauseDialog>()] {
      if (PauseDialog* pause = d.Get()) pause->OnToggleChanged();
    };
    dialog.music = ui::Switch(panel, "Music", "Music", {0, 70}, 420, look.on, look.off, changed)
                       .HandleAs<engine::Toggle>();
    dialog.sound = ui::Switch(panel, "Sound", "Sound", {0, -30}, 420, look.on, look.off, changed)
                       .HandleAs<engine::Toggle>();
    // The yes and no buttons are reused with other captions: "Continue" takes the place of yes and
    // "Home" that of no.
    AddYesNoButtons(panel, dialog, "Continue", "Home");
  };
}

// Lays out four choices from a table and adds a close button in the corner. Each choice only
// reports its index to the dialog, which decides what to deal.
engine::Template NewDealDialogTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<NewDealDialog>();
    engine::Node& panel = DialogFrame(root, dialog, {600, 560});
    CExtension::SetText(dialog.title.Get(), "New deal");
    const auto d = dialog.HandleAs<NewDealDialog>();
    struct Choice {
      const char* name;
      const char* text;
      int index;
      engine::Vec2 at, size;
      engine::Color color;
    };
    // The hard choice shares the winnable one's row, at its right end; the row's middle
    // stays the winnable choice's.
    constexpr float kHardWidth = 150, kGap = 10;
    // 420 - 150 - 10 leaves 260 for the winnable choice. With the row's left end at -210 it is
    // centred at -80 and runs from -210 to 50; the hard one is centred at 135 and runs from 60 to
    // 210, which keeps the gap of 10.
    const float winnableWidth = kWideButton.x - kHardWidth - kGap;
    const float rowLeft = -kWideButton.x / 2;
    // Rows are 110 apart and 92 high, so 18 units stay free between them.
    const Choice choices[] = {
        {"Winnable", "Winnable", NewDealDialog::WINNABLE,
         {rowLeft + winnableWidth / 2, 100}, {winnableWidth, kWideButton.y}, ui::colors::kConfirm},
        {"Hard", "Hard", NewDealDialog::HARD, {-rowLeft - kHardWidth / 2, 100},
         {kHardWidth, kWideButton.y}, ui::colors::kConfirm},
        {"Random", "Random deal", NewDealDialog::RANDOM, {0, -10}, kWideButton,
         ui::colors::kNeutral},
        {"Replay", "Replay this deal", NewDealDialog::REPLAY, {0, -120}, kWideButton,
         ui::colors::kNeutral},
    };
    // The index is copied into each callback because the table is gone when the template returns,
    // while the buttons live on.
    for (const Choice& c : choices)
      ui::TextButton(panel, c.name, c.text, {0.5f, 0.5f}, c.at, c.size, c.color,
                     [d, index = c.index] {
                       if (NewDealDialog* deal = d.Get()) deal->OnClick(index);
                     });
    // Closes the dialog without passing on any choice.
    ui::TextButton(panel, "Close", "\u00d7", {1, 1}, {-46, -46}, {64, 64}, ui::colors::kCancel,
                   [d] {
                     if (NewDealDialog* deal = d.Get()) deal->Close();
                   });
  };
}

}  // namespace

// Pairs each menu dialog with its type. The order is free, since the templates are stored by type,
// but a type must not appear twice or the later entry replaces the earlier.
std::vector<std::pair<DialogType, engine::Template>> MenuDialogTemplates(
    const art::Sprites& sprites) {
  return {{DialogType::QuitGame, QuitGameDialogTemplate()},
          {DialogType::Pause, PauseDialogTemplate({sprites.switchOn, sprites.switchOff})},
          {DialogType::NewDeal, NewDealDialogTemplate()},
          {DialogType::Settings, SettingsDialogTemplate(sprites)},
          {DialogType::Theme, ThemeDialogTemplate(sprites)}};
}

}  // namespace klondike
