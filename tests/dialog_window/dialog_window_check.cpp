// Opens a real window with the app services, shows a toast and a yes/no question, prints
// where the yes button is, and exits 0 once a player (xdotool, in the test) answers yes.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/sdl/backend.h"
#include "framework/dialog_controller.h"
#include "framework/services.h"
#include "framework/toast.h"
#include "framework/ui.h"

namespace {

int answer = 0;  // 1 yes, 2 no

struct Asker : engine::Behaviour {
  void OnStart() override {
    klondike::EnsureServices(world());
    // Ask once the services have started, as a scene controller would.
    Invoke(0.1f, [this] { Ask(); });
  }
  void Ask() {
    klondike::Toast::instance->ShowMessage("A toast for the window test", 60);
    klondike::DialogController::instance->ShowYesNoDialog(
        "", "Can you see this question?",
        [this] {
          answer = 1;
          world().Quit();
        },
        [this] {
          answer = 2;
          world().Quit();
        },
        klondike::DialogShow::REPLACE_CURRENT);
    Invoke(1.0f, [this] { Report(); });
  }
  void Report() {
    auto* dialog = klondike::DialogController::instance->current.Get();
    engine::Node* yes = dialog ? dialog->node().Find("YesButton") : nullptr;
    if (!yes) return;
    const engine::Vec2 px = world().TableToScreen(yes->WorldPosition().xy());
    std::printf("yes-button %d %d\n", int(px.x), int(px.y));
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dialog_window_check DATA_DIR\n");
    return 2;
  }
  engine::World world;
  world.SetPrefs(std::make_shared<engine::Prefs>(std::filesystem::path(argv[1])));
  world.RegisterScene(0, [](engine::World& w) {
    engine::Node& canvas = w.CreateCanvas("table");
    engine::Node& felt = klondike::ui::Fill(canvas, "felt");
    engine::Panel look;
    look.fitRect = true;
    look.color = engine::Color::Rgb(30, 110, 60);
    felt.visual = look;
    canvas.Add<Asker>();
  });
  world.LoadScene(0);
  engine::sdl::BackendOptions options;
  options.width = 540;
  options.height = 960;
  options.title = "Dialog check";
  engine::sdl::Backend backend(world, options);
  if (!backend.ok()) return 1;
  backend.Run();
  std::printf(answer == 1 ? "answered yes\n" : "not answered\n");
  return answer == 1 ? 0 : 3;
}
