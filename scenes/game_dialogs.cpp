// The game's dialogs and their hand-over to the dialog manager.
#include "scenes/game_dialogs.h"

#include <string>

#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/ui.h"
#include "scenes/race_dialogs.h"
#include "table/complete_dialog.h"

namespace klondike {
namespace {

constexpr engine::Vec2 kCompleteSize{620, 760};

// One row of the result table: a caption, this game's figure and the best one. Returns
// the two figure labels.
std::pair<engine::Node*, engine::Node*> ResultRow(engine::Node& panel, const std::string& caption,
                                                  float y) {
  ui::Text(panel, caption, caption, 30, ui::colors::kInk, {0.5f, 1}, {-180, y}, 180);
  engine::Node& now =
      ui::Text(panel, caption + "Value", "", 34, ui::colors::kInk, {0.5f, 1}, {10, y}, 160, true);
  engine::Node& best =
      ui::Text(panel, caption + "Best", "", 34, ui::colors::kConfirm, {0.5f, 1}, {180, y}, 160);
  return {&now, &best};
}

}  // namespace

void DialogTemplateSet::OnCreated() {
  DialogController* manager = DialogController::instance.Get();
  if (!manager) return;
  if (manager->baseDialogs.size() < kDialogTypeSlots) manager->baseDialogs.resize(kDialogTypeSlots);
  for (auto& [type, tmpl] : templates) manager->baseDialogs[static_cast<int>(type)] = tmpl;
}

void AddGameDialogs(engine::World& world) {
  engine::Node& holder = world.CreateNode("GameDialogs");
  auto& set = holder.Add<DialogTemplateSet>();
  set.templates = {{DialogType::Complete, CompleteDialogTemplate()},
                   {DialogType::Win, WinDialogTemplate()}};
}

engine::Template CompleteDialogTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<CompleteDialog>();
    engine::Node& panel = DialogFrame(root, dialog, kCompleteSize);
    CExtension::SetText(dialog.title.Get(), "You won!");
    if (engine::Node* message = dialog.message.Get()) message->SetActive(false);
    ui::Text(panel, "ThisGame", "This game", 24, ui::colors::kInk, {0.5f, 1}, {10, -140}, 160);
    ui::Text(panel, "BestGame", "Best", 24, ui::colors::kConfirm, {0.5f, 1}, {180, -140}, 160);
    auto [time, bestTime] = ResultRow(panel, "Time", -200);
    auto [move, bestMove] = ResultRow(panel, "Moves", -265);
    auto [score, bestScore] = ResultRow(panel, "Score", -330);
    dialog.time = time->handle();
    dialog.bestTime = bestTime->handle();
    dialog.move = move->handle();
    dialog.bestMove = bestMove->handle();
    dialog.score = score->handle();
    dialog.bestScore = bestScore->handle();

    AddResultButtons(panel, dialog);
  };
}

}  // namespace klondike
