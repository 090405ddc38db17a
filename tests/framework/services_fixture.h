#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "framework/services.h"

// A world on a preference store in a fresh folder, with no services yet: a scene's first
// controller makes them.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("klondike-framework-" + std::to_string(std::random_device{}()));
    h.UsePrefs(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  engine::headless::Harness h;

 private:
  std::filesystem::path folder_;
};

// The same world with the app services made.
class ServicesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    klondike::EnsureServices(h.world());
    h.Step();
  }

  klondike::DialogController& dialogs() { return *klondike::DialogController::instance; }
};
