// The game's dialogs and their hand-over to the dialog manager.
#include "scenes/game_dialogs.h"

#include <string>

#include "art/art.h"
#include "art/chart.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/services.h"
#include "framework/ui.h"
#include "scenes/menu_dialogs.h"
#include "scenes/race_dialogs.h"
#include "stats/statistics_dialog.h"
#include "stats/utils.h"
#include "table/complete_dialog.h"

namespace klondike {
namespace {

constexpr engine::Vec2 kCompleteSize{620, 760};
constexpr engine::Vec2 kDoneSize{240, 84};
constexpr engine::Vec2 kStatisticsSize{620, 860};

// One row of the result table: a caption, this game's figure and the best one. Returns
// the two figure labels.
std::pair<engine::Node*, engine::Node*> ResultRow(engine::Node& panel, const std::string& caption,
                                                  float y) {
  // The caption also serves as the base of the node names, so "Time" gives "Time", "TimeValue" and
  // "TimeBest"; captions within one panel should differ.
  ui::Text(panel, caption, caption, 30, ui::colors::kInk, {0.5f, 1}, {-180, y}, 180);
  engine::Node& now =
      ui::Text(panel, caption + "Value", "", 34, ui::colors::kInk, {0.5f, 1}, {10, y}, 160, true);
  engine::Node& best =
      ui::Text(panel, caption + "Best", "", 34, ui::colors::kConfirm, {0.5f, 1}, {180, y}, 160);
  return {&now, &best};
}

}  // namespace

// Copies each template into the manager's list at the slot numbered by its dialog type. Since
// slots are overwritten, a later scene replaces the entries of an earlier one, and of two entries
// with one type the last wins.
void DialogTemplateSet::OnCreated() {
  // The first scene makes the services here when its controller has not yet.
  EnsureServices(world());
  DialogController* manager = DialogController::instance.Get();
  // Without a manager there is nowhere to put the templates, and the set keeps them unused.
  if (!manager) return;
  // The list only ever grows here, so slots beyond this count and templates already stored in
  // others are kept. kDialogTypeSlots has to be larger than the highest type in `templates`, which
  // is used as an index below.
  if (manager->baseDialogs.size() < kDialogTypeSlots) manager->baseDialogs.resize(kDialogTypeSlots);
  for (auto& [type, tmpl] : templates) manager->baseDialogs[static_cast<int>(type)] = tmpl;
}

// Gathers the templates in a set on a node of its own. The set reads its list in OnCreated, so
// every template has to be added before that runs.
void AddGameDialogs(engine::World& world) {
  engine::Node& holder = world.CreateNode("GameDialogs");
  auto& set = holder.Add<DialogTemplateSet>();
  // This assignment replaces the whole list, so it must come before the additions below.
  set.templates = MenuDialogTemplates(art::RegisterSprites(world));
  set.templates.emplace_back(DialogType::Complete, CompleteDialogTemplate());
  set.templates.emplace_back(DialogType::Win, WinDialogTemplate());
  set.templates.emplace_back(DialogType::WaitCompetitor, WaitCompetitorTemplate());
  set.templates.emplace_back(DialogType::Statistics, StatisticsDialogTemplate());
}

engine::Template CompleteDialogTemplate() {
  return [](engine::Node& root) {
    auto& dialog = root.Add<CompleteDialog>();
    engine::Node& panel = TitledFrame(root, dialog, kCompleteSize, "You won!");
    // The two headings stand at x 10 and 180, the same places ResultRow uses for its figures; move
    // them together.
    ui::Text(panel, "ThisGame", "This game", 24, ui::colors::kInk, {0.5f, 1}, {10, -140}, 160);
    ui::Text(panel, "BestGame", "Best", 24, ui::colors::kConfirm, {0.5f, 1}, {180, -140}, 160);
    // Rows are 65 units apart, measured down from the panel's top edge.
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

engine::Template StatisticsDialogTemplate() {
  return [](engine::Node& root) {
    engine::World& world = root.world();
    auto& dialog = root.Add<StatisticsDialog>();
    engine::Node& panel = TitledFrame(root, dialog, kStatisticsSize, "Statistics");
    // Adds a caption and an empty value label, and returns the value's handle for the dialog to
    // fill. It holds `panel` by reference, which is fine because it is only called while the
    // template runs.
    auto row = [&panel](const std::string& caption, float y) {
      ui::Text(panel, caption, caption, 30, ui::colors::kInk, {0.5f, 1}, {-110, y}, 300);
      return ui::Text(panel, caption + "Value", "", 32, ui::colors::kInk, {0.5f, 1}, {170, y}, 160,
                      true)
          .handle();
    };
    dialog.bestTime = row("Best time", -130);
    dialog.bestMove = row("Fewest moves", -185);
    dialog.bestScore = row("Best score", -240);
    dialog.winCount = row("Races won", -295);
    dialog.loseCount = row("Races lost", -350);
    ui::Text(panel, "ChartCaption", "Last winning times", 26, ui::colors::kInk, {0.5f, 1},
             {0, -420}, 500);
    engine::Node& chart =
        ui::Box(panel, "Chart", {0.5f, 1}, {0, -560}, {art::kChartWidth, art::kChartHeight});
    engine::Image picture;
    // The chart is drawn from the stored winning times while the dialog is being built, so each
    // newly built dialog shows the times as they are then.
    picture.sprite = art::WinTimesChart(world, Corvane::Utils::GetWinTimes(world.prefs()));
    picture.fitRect = true;
    chart.visual = picture;
    // Lies over the chart's area: its centre is at -540, the chart's at -560.
    dialog.noWins = ui::Text(panel, "NoWins", "No won game yet", 28, ui::colors::kInk, {0.5f, 1},
                             {0, -540}, 500)
                        .handle();
    auto handle = dialog.HandleAs<StatisticsDialog>();
    ui::TextButton(panel, "Done", "Done", {0.5f, 0}, {0, 70}, kDoneSize, ui::colors::kConfirm,
                   [handle] {
                     if (StatisticsDialog* d = handle.Get()) d->DoneClick();
                   });
    // Comes last because the figures can only be written once the dialog has its label handles.
    dialog.Fill();
  };
}

}  // namespace klondike
