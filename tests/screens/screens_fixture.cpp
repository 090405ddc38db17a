/*
 * Plays the game the way a person would: it loads a scene, finds a visible node by name, taps its
 * middle and steps the headless world until the effect is there. SetUp gives the world its store,
 * link opener and scenes, so it has to run before OpenHome, and OpenHome before Play, which taps a
 * button of that screen. Taps share one lookup, Find, and dialog checks share Current.
 */
#include "tests/screens/screens_fixture.h"

#include <random>

#include "engine/core/node.h"
#include "framework/dialog_controller.h"
#include "scenes/scenes.h"
#include "table/game_state.h"

namespace klondike::testing {

void ScreensTest::SetUp() {
  // A random suffix keeps test processes running side by side out of each other's stores.
  folder_ = std::filesystem::temp_directory_path() /
            ("klondike-screens-" + std::to_string(std::random_device{}()));
  h.UsePrefs(folder_);
  // The flag is read at each request, so a test can switch the answer midway.
  h.world().SetUrlOpener([this](const std::string& url) {
    opened.push_back(url);
    return opensLinks;
  });
  RegisterScenes(h.world());
}

void ScreensTest::TearDown() {
  // Static flags would otherwise carry over into the next test.
  GameState::isMultiplayer = false;
  GameState::isUsingBot = false;
  std::filesystem::remove_all(folder_);
}

void ScreensTest::OpenHome() {
  h.world().LoadScene(kHomeScene);
  h.Frames(2);
  ASSERT_EQ(h.world().CurrentScene(), kHomeScene);
}

void ScreensTest::Play() {
  Click("Play");
  h.Frames(2);
  ASSERT_EQ(h.world().CurrentScene(), kGameScene);
  ASSERT_TRUE(MainController::instance);
  // Waits for the deal or the resumed layout first; Settle then waits for the remaining movement.
  ASSERT_TRUE(h.RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
}

void ScreensTest::Settle() {
  ASSERT_TRUE(h.RunUntil([&] { return game().IsAtRest() && h.world().tweens().Active() == 0; }));
}

engine::Node* ScreensTest::Find(const std::string& path) {
  // The first name is looked for everywhere, the rest of the path under it. The last one
  // found wins: dialogs come after the scenes' canvases.
  const std::size_t slash = path.find('/');
  // Without a slash the position is npos, and the whole path is taken as the name.
  const std::string name = path.substr(0, slash);
  std::vector<engine::Node*> nodes;
  for (auto& root : h.world().roots()) nodes.push_back(root.get());
  engine::Node* found = nullptr;
  // Walks by index because the list grows inside the loop, which would invalidate iterators.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    engine::Node* n = nodes[i];
    // Skipping a node here skips everything below it too, as its children are never queued.
    if (n->IsDestroyed() || !n->ActiveInHierarchy()) continue;
    if (n->name == name) found = n;
    for (auto& c : n->children()) nodes.push_back(c.get());
  }
  if (found && slash != std::string::npos) return found->Find(path.substr(slash + 1));
  return found;
}

void ScreensTest::Click(const std::string& name) {
  engine::Node* n = Find(name);
  ASSERT_NE(n, nullptr) << "nothing named " << name << " to click";
  const engine::Rect r = n->WorldRect();
  h.Tap({r.x + r.w / 2, r.y + r.h / 2});
}

void ScreensTest::Back() {
  h.Key(engine::Key::Escape);
  h.Step();
}

Dialog* ScreensTest::Current() const {
  const DialogController* dialogs = DialogController::instance.Get();
  return dialogs ? dialogs->current.Get() : nullptr;
}

bool ScreensTest::Showing(DialogType type) const {
  const Dialog* d = Current();
  return d && d->dialogType == type && d->IsShowing();
}

}  // namespace klondike::testing
