/*
 * Routes the button bar and the keyboard to the table's controller, to a dialog or to the guide.
 * Keys go through Press, which lets only a showing button reach OnClick, so both inputs share one
 * set of actions. The stock keys alone go straight to the stock.
 */
#include "screens/menu.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "framework/dialog_controller.h"
#include "framework/sound.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

void Show(DialogType type) {
  if (DialogController* dialogs = DialogController::instance.Get())
    dialogs->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

}  // namespace

void Menu::OnClick(int index) {
  // May be null; hint, undo and the solution then do nothing, though the click still sounds.
  MainController* controller = MainController::instance.Get();
  switch (index) {
    case HINT:
      if (controller) controller->Hint();
      break;
    case NEW:
      Show(DialogType::NewDeal);
      break;
    case UNDO:
      if (controller) controller->Undo();
      break;
    case PAUSE:
      Show(DialogType::Pause);
      break;
    case AUTO:
      if (controller) controller->StartHowToWin();
      break;
    case HELP:
      if (engine::Node* guide = guideContent.Get()) guide->SetActive(true);
      break;
    default:
      break;
  }
  if (Sound* sound = Sound::instance.Get()) sound->PlayButton(Sound::Button::Default);
}

// Checks only the upper bound, so `index` must not be negative. A button whose parent is hidden
// counts as hidden too.
void Menu::Press(int index) {
  const engine::Node* button =
      index < static_cast<int>(buttons.size()) ? buttons[index].Get() : nullptr;
  if (button && button->ActiveInHierarchy()) OnClick(index);
}

void Menu::OnUpdate() {
  MainController* controller = MainController::instance.Get();
  if (!controller || !controller->TakesPlayerInput()) return;
  using engine::Key;
  using engine::KeyMod;
  const engine::Input& input = world().input();
  // A single chain, so one update runs at most one action: with Backspace and H both newly down,
  // only the undo is tried.
  if (input.GetKeyDown(Key::Z, KeyMod::Ctrl) || input.GetKeyDown(Key::Backspace))
    Press(UNDO);
  else if (input.GetKeyDown(Key::H))
    Press(HINT);
  else if (input.GetKeyDown(Key::F2) || input.GetKeyDown(Key::N, KeyMod::Ctrl))
    Press(NEW);
  else if (input.GetKeyDown(Key::A))
    Press(AUTO);
  else if (input.GetKeyDown(Key::F1))
    Press(HELP);
  else if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::D))
    if (Stock* stock = controller->stock.Get()) stock->Tap();
}

}  // namespace klondike
