#pragma once

#include <string>

#include "tests/screens/screens_fixture.h"

namespace klondike::testing {

// The home screen, where the settings and theme dialogs open, with what a player sees of
// the switches, the option groups, the pictures and the music.
class SettingsTest : public ScreensTest {
 protected:
  void SetUp() override;

  // A button on the screen that opens something, and the frame for it to start.
  void Open(const std::string& button);
  bool Visible(const std::string& path);
  bool SwitchOn(const std::string& row);
  // Which highlight of the option group at `path` shows: -1 for none, -2 for more than one.
  int Highlighted(const std::string& path);
  engine::SpriteId Sprite(const std::string& path);
  std::string Text(const std::string& path);
  bool MusicPlaying() const;
  // The pause dialog's way back to the home screen.
  void GoHome();
  // One tap on the stock; how many cards it turned up.
  int CardsDrawn();
};

}  // namespace klondike::testing
