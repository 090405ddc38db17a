#pragma once

#include <string>

#include "framework/dialog.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {

// The game scene with its dialogs, and a player's hand on them: nodes found by name and
// tapped in their middle, the back key, the clicks heard.
class SettingsTest : public TableTest {
 protected:
  void SetUp() override;

  // Opens a dialog as the home screen's buttons do, and lets it start.
  Dialog* Show(DialogType type);
  // The last active node with this name (dialogs come after the scene), or the node at the
  // rest of the path under it ("Music/Switch").
  engine::Node* Find(const std::string& path);
  bool Visible(const std::string& path) { return Find(path) != nullptr; }
  void Click(const std::string& path);
  void Back();

  Dialog* Current() const;
  int Clicks() { return h.audio().Heard("Button"); }
  bool MusicPlaying() const;
  // Which highlight of the option group at `path` shows: -1 for none, -2 for more than one.
  int Highlighted(const std::string& path);
};

}  // namespace klondike::testing
