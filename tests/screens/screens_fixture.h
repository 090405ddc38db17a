#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog.h"
#include "table/main_controller.h"

namespace klondike::testing {

// Both real scenes, headless, on a preference store in a fresh folder; links the game
// opens are kept instead of opened.
class ScreensTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // The program's start: the home screen.
  void OpenHome();
  // PLAY on the home screen, until the table is dealt or laid out and at rest.
  void Play();
  // Steps until nothing on the table is dealt, drawn or moving.
  void Settle();

  // Taps the middle of the active node with this name, or path ("Music/Switch").
  void Click(const std::string& path);
  engine::Node* Find(const std::string& path);
  void Back();

  Dialog* Current() const;
  bool Showing(DialogType type) const;
  int Clicks() { return h.audio().Heard("Button"); }
  MainController& game() { return *MainController::instance; }
  engine::Prefs& prefs() { return h.world().prefs(); }
  const std::filesystem::path& folder() const { return folder_; }

  engine::headless::Harness h;
  std::vector<std::string> opened;  // the links asked for
  bool opensLinks = true;           // whether asking for one succeeds

 private:
  std::filesystem::path folder_;
};

}  // namespace klondike::testing
