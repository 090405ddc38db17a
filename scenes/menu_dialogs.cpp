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
    CExtension::SetText(dialog.message.Get(), "Do you want to quit the game?");
    AddYesNoButtons(panel, dialog);
  };
}

// A labelled on/off switch on a row of the panel: the "off" picture, with the "on" picture
// over it while the switch is on.
struct SwitchLook {
  engine::SpriteId on, off;
};

engine::Toggle& Switch(engine::Node& panel, const std::string& name, float y, SwitchLook look,
                       PauseDialog& dialog) {
  engine::Node& row = ui::Box(panel, name, {0.5f, 0.5f}, {0, y}, {420, 80});
  engine::Node& label =
      ui::Text(row, "Label", name, 34, ui::colors::kInk, {0, 0.5f}, {0, 0}, 0, true);
  // Read from the row's left edge, whatever the word's length.
  label.rect->pivot = {0, 0.5f};
  label.As<engine::Label>()->pivot = {0, 0.5f};
  engine::Node& knob =
      ui::Picture(ui::Box(row, "Switch", {1, 0.5f}, {0, 0}, {116, 60}, {1, 0.5f}), look.off);
  knob.hit = engine::HitArea{};
  knob.hit->fitRect = true;
  engine::Node& on = ui::Picture(ui::Fill(knob, "On"), look.on);
  auto& toggle = knob.Add<engine::Toggle>();
  toggle.graphic = on.handle();
  toggle.onValueChanged.Subscribe([d = dialog.HandleAs<PauseDialog>()](bool) {
    if (PauseDialog* pause = d.Get()) pause->OnToggleChanged();
  });
  return toggle;
}

engine::Template PauseDialogTemplate(SwitchLook look) {
  return [look](engine::Node& root) {
    auto& dialog = root.Add<PauseDialog>();
    engine::Node& panel = DialogFrame(root, dialog, {600, 500});
    CExtension::SetText(dialog.title.Get(), "Paused");
    dialog.music = Switch(panel, "Music", 70, look, dialog).HandleAs<engine::Toggle>();
    dialog.sound = Switch(panel, "Sound", -30, look, dialog).HandleAs<engine::Toggle>();
    AddYesNoButtons(panel, dialog, "Continue", "Home");
  };
}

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
      float y;
      engine::Color color;
    };
    const Choice choices[] = {
        {"Winnable", "Winnable deal", NewDealDialog::WINNABLE, 100, ui::colors::kConfirm},
        {"Random", "Random deal", NewDealDialog::RANDOM, -10, ui::colors::kNeutral},
        {"Replay", "Replay this deal", NewDealDialog::REPLAY, -120, ui::colors::kNeutral},
    };
    for (const Choice& c : choices)
      ui::TextButton(panel, c.name, c.text, {0.5f, 0.5f}, {0, c.y}, kWideButton, c.color,
                     [d, index = c.index] {
                       if (NewDealDialog* deal = d.Get()) deal->OnClick(index);
                     });
    ui::TextButton(panel, "Close", "\u00d7", {1, 1}, {-46, -46}, {64, 64}, ui::colors::kCancel,
                   [d] {
                     if (NewDealDialog* deal = d.Get()) deal->Close();
                   });
  };
}

}  // namespace

std::vector<std::pair<DialogType, engine::Template>> MenuDialogTemplates(
    const art::Sprites& sprites) {
  return {{DialogType::QuitGame, QuitGameDialogTemplate()},
          {DialogType::Pause, PauseDialogTemplate({sprites.switchOn, sprites.switchOff})},
          {DialogType::NewDeal, NewDealDialogTemplate()}};
}

void MenuDialogs::OnCreated() {
  EnsureServices(world());
  DialogController* manager = DialogController::instance.Get();
  if (!manager) return;
  if (manager->baseDialogs.size() < kDialogTypeSlots) manager->baseDialogs.resize(kDialogTypeSlots);
  for (auto& [type, made] : MenuDialogTemplates(art::RegisterSprites(world())))
    manager->baseDialogs[static_cast<std::size_t>(type)] = std::move(made);
}

void AddMenuDialogs(engine::World& world) {
  world.CreateNode("MenuDialogs").Add<MenuDialogs>();
}

}  // namespace klondike
