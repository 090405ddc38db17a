// The desktop program: the command line, the world and its services, the SDL backend.
#include <malloc.h>

#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "app/options.h"
#include "art/art.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/web_client.h"
#include "engine/paint/paint.h"
#include "engine/prefs/prefs.h"
#include "engine/sdl/backend.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go by the megabyte (a table's background for each size of the window):
  // blocks this large are given back to the system when freed. By default the allocator
  // raises this limit after the first such free and keeps them in a heap that only grows.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::Options options;
  if (const std::string error = app::ParseOptions(argc, argv, options); !error.empty()) {
    std::fprintf(stderr, "klondike: %s\nTry 'klondike --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::kUsage, stdout);
    return 0;
  }

  // Before any other thread: see VideoStart.
  const engine::sdl::VideoStart video;
  // What the first frame waits for but does not need this thread for: the sounds are
  // synthesized and the fonts loaded while the window opens and the table is built.
  art::PrepareSounds();
  engine::paint::PrepareFonts();

  engine::World world;
  if (options.seed) world.random().Seed(*options.seed);
  // A player's report of a deal can be replayed from this line.
  engine::Log::Info("app: random seed ", world.random().seed(), " (replay with --seed)");
  const auto folder =
      options.dataDir.empty() ? engine::Prefs::DefaultFolder("Klondike") : options.dataDir;
  engine::Log::Info("app: preferences in ", folder.string());
  engine::Log::Info("app: resources in ", world.resources().root().string());
  // The store (a database and a key to open) opens while the window does.
  auto opening = std::async(std::launch::async, [folder] {
    auto prefs = std::make_shared<engine::Prefs>(folder);
    // The store always runs sealed; rows an older run left in the clear are sealed on save.
    prefs->SetEncrypted(true);
    return prefs;
  });
  auto web = std::make_shared<engine::net::WebClient>();
  world.SetWeb(web);
  world.AddFrameHook([web] { web->Poll(); }, [web] { return web->SecondsUntilPoll(); });

  // The window first: the scene is then laid out once, for its size.
  engine::sdl::BackendOptions window;
  window.width = options.width;
  window.height = options.height;
  window.hidden = options.hidden;
  engine::sdl::Backend backend(world, window);
  engine::Prefs::Install(world, opening.get());
  if (!backend.ok()) return 1;

  klondike::RegisterScenes(world);
  if (options.deal) {
    std::string problem;
    if (!klondike::OpenGameOnDeal(world, *options.deal, options.draw3, problem)) {
      std::fprintf(stderr, "klondike: --deal: not a deal (%s)\n", problem.c_str());
      return 2;
    }
  } else {
    world.LoadScene(klondike::kHomeScene);
  }

  int status = 0;
  if (!options.screenshot.empty()) {
    if (!backend.RunFrames(options.frames, options.screenshot)) status = 1;
    backend.SetPaused(true);  // the same way out as closing the window
  } else {
    backend.Run();  // the world has heard the pause when this returns
  }
  if (!world.prefs().Save()) engine::Log::Warn("app: the preferences could not be saved");
  return status;
}
