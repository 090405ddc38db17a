#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "gtest/gtest.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::Prefs;
using prefs_test::TempFolder;
namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60;

// SQLite counts the file's write transactions in its header.
long long WritesSoFar(const fs::path& folder) {
  std::ifstream file(folder / "prefs.sqlite", std::ios::binary);
  char header[4] = {};
  if (!file.seekg(24).read(header, 4)) return 0;
  long long count = 0;
  for (char byte : header) count = count * 256 + static_cast<unsigned char>(byte);
  return count;
}

// A world driving a store, as the program and the headless harness run it.
class SaveSoon : public testing::Test {
 protected:
  SaveSoon() : prefs_(std::make_shared<Prefs>(temp_.path())) {
    Prefs::Install(world_, prefs_);
    world_.Step(kFrame);
  }

  double Now() const { return world_.time().realTime; }

  TempFolder temp_;
  engine::World world_;
  std::shared_ptr<Prefs> prefs_;
};

struct Timing {
  const char* name;
  std::vector<double> requests;  // real seconds at which a result asks for a save
  std::vector<double> writes;    // ... and when the file is written
};
void PrintTo(const Timing& c, std::ostream* out) {
  *out << c.name;
}

class SaveSoonTiming : public SaveSoon, public testing::WithParamInterface<Timing> {};

// At once after a quiet second, else when the second since the last write is up; never two
// writes within a second, and every value requested reaches the file.
TEST_P(SaveSoonTiming, WritesAtMostOnceASecond) {
  const Timing& c = GetParam();
  std::vector<double> writes;
  long long seen = WritesSoFar(temp_.path());
  auto noteWrites = [&] {
    const long long now = WritesSoFar(temp_.path());
    if (now != seen) writes.push_back(Now());
    seen = now;
  };
  std::size_t next = 0;
  while (Now() < c.requests.back() + 3) {
    world_.Step(kFrame);
    noteWrites();
    if (next < c.requests.size() && Now() >= c.requests[next]) {
      prefs_->SetInt("result_" + std::to_string(next), static_cast<int>(next) + 1);
      prefs_->SaveSoon();
      ++next;
      noteWrites();
    }
  }
  ASSERT_EQ(writes.size(), c.writes.size()) << testing::PrintToString(writes);
  for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_NEAR(writes[i], c.writes[i], kFrame);
  for (std::size_t i = 1; i < writes.size(); ++i)
    EXPECT_GE(writes[i] - writes[i - 1], Prefs::kSaveInterval - 1e-9);
  Prefs other(temp_.path());
  for (std::size_t i = 0; i < c.requests.size(); ++i)
    EXPECT_EQ(other.GetInt("result_" + std::to_string(i)), static_cast<int>(i) + 1) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SaveSoonTiming,
    testing::Values(Timing{"AloneWritesAtOnce", {0.5}, {0.5}},
                    Timing{"ABurstCostsOneWriteAtTheSecond", {0.5, 0.6, 0.7, 1.2}, {0.5, 1.5}},
                    Timing{"AfterAQuietSecondAtOnceAgain", {0.5, 1.6}, {0.5, 1.6}},
                    Timing{"BurstsInARow", {0.5, 0.9, 1.6, 2.0, 2.2}, {0.5, 1.5, 2.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A waiting save keeps an idle world awake until it is written; a pause's save takes it
// over, and nothing more is written when its second comes.
TEST_F(SaveSoon, AWaitingSaveWakesTheIdleWorldAndAPauseTakesItOver) {
  EXPECT_GT(world_.SecondsUntilNextFrameNeeded(), 1e6);
  prefs_->SetInt("best_time", 95);
  prefs_->SaveSoon();
  world_.Step(0.25f);
  prefs_->SetInt("best_move", 80);
  prefs_->SaveSoon();
  EXPECT_NEAR(world_.SecondsUntilNextFrameNeeded(), 0.75, 1e-6);
  EXPECT_NEAR(prefs_->SecondsUntilSaveDue(), 0.75, 1e-6);

  const long long before = WritesSoFar(temp_.path());
  ASSERT_TRUE(prefs_->Save());
  EXPECT_EQ(WritesSoFar(temp_.path()), before + 1);
  EXPECT_GT(world_.SecondsUntilNextFrameNeeded(), 1e6);
  for (int i = 0; i < 120; ++i) world_.Step(kFrame);
  EXPECT_EQ(WritesSoFar(temp_.path()), before + 1);
  EXPECT_EQ(Prefs(temp_.path()).GetInt("best_move"), 80);
}

// Nothing changed, nothing written: a request with no change is not kept waiting.
TEST_F(SaveSoon, ARequestWithoutChangesWritesNothing) {
  prefs_->SetInt("best_time", 95);
  prefs_->SaveSoon();
  const long long written = WritesSoFar(temp_.path());
  prefs_->SetInt("best_time", 95);
  prefs_->SaveSoon();
  EXPECT_GT(prefs_->SecondsUntilSaveDue(), 1e6);
  for (int i = 0; i < 120; ++i) world_.Step(kFrame);
  EXPECT_EQ(WritesSoFar(temp_.path()), written);
}

}  // namespace
