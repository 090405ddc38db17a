/*
 * Drives the dialogs of an opened game scene as a player would and reads back what shows. Paths
 * are resolved to active nodes, and a click becomes a tap at the middle of the node's world
 * rectangle, so it goes through the game's own input handling. The state lives in the dialog and
 * music singletons, looked up anew at each call.
 */
#include "tests/settings/settings_fixture.h"

#include <vector>

#include "engine/core/node.h"
#include "framework/dialog_controller.h"
#include "framework/music.h"
#include "screens/radio_group.h"

namespace klondike::testing {

void SettingsTest::SetUp() {
  TableTest::SetUp();
  Open();
}

Dialog* SettingsTest::Show(DialogType type) {
  DialogController::instance->ShowDialog(type, DialogShow::REPLACE_CURRENT);
  Step(2);
  return Current();
}

// Walks the tree level by level and lets later matches replace earlier ones, so a deeper node wins
// over a shallower one even under an earlier root. Children of inactive nodes are never queued.
engine::Node* SettingsTest::Find(const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string name = path.substr(0, slash);
  std::vector<engine::Node*> nodes;
  for (auto& root : h.world().roots()) nodes.push_back(root.get());
  engine::Node* found = nullptr;
  // By index, since the list grows inside the loop and growth would invalidate iterators.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    engine::Node* n = nodes[i];
    if (n->IsDestroyed() || !n->ActiveInHierarchy()) continue;
    if (n->name == name) found = n;
    for (auto& c : n->children()) nodes.push_back(c.get());
  }
  if (found && slash != std::string::npos) {
    // Searched under the last match alone; an earlier node of the same name is not tried.
    engine::Node* below = found->Find(path.substr(slash + 1));
    return below && below->ActiveInHierarchy() ? below : nullptr;
  }
  return found;
}

void SettingsTest::Click(const std::string& path) {
  engine::Node* n = Find(path);
  ASSERT_NE(n, nullptr) << "nothing named " << path << " to click";
  const engine::Rect r = n->WorldRect();
  Tap({r.x + r.w / 2, r.y + r.h / 2});
}

void SettingsTest::Back() {
  h.Key(engine::Key::Escape);
  Step();
}

Dialog* SettingsTest::Current() const {
  const DialogController* dialogs = DialogController::instance.Get();
  return dialogs ? dialogs->current.Get() : nullptr;
}

bool SettingsTest::MusicPlaying() const {
  const Music* music = Music::instance.Get();
  return music && music->audioSource && music->audioSource->IsPlaying();
}

int SettingsTest::Highlighted(const std::string& path) {
  engine::Node* n = Find(path);
  const RadioGroup* group = n ? n->Get<RadioGroup>() : nullptr;
  if (!group) {
    ADD_FAILURE() << "no option group at " << path;
    // The failure above does not end the test, so the value must differ from every real answer.
    return -3;
  }
  int shown = -1;
  for (std::size_t i = 0; i < group->highlights.size(); ++i)
    if (const engine::Node* h = group->highlights[i].Get(); h && h->ActiveInHierarchy())
      shown = shown == -1 ? static_cast<int>(i) : -2;
  return shown;
}

}  // namespace klondike::testing
