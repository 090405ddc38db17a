#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "framework/services.h"

// A world with the app services made, on a preference store in a fresh folder.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("klondike-framework-" + std::to_string(std::random_device{}()));
    h.UsePrefs(folder_);
    klondike::EnsureServices(h.world());
    h.Step();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  klondike::DialogController& dialogs() { return *klondike::DialogController::instance; }

  engine::headless::Harness h;

 private:
  std::filesystem::path folder_;
};
