/*
 * Sets up a race against the bot inside a simulated world and gives tests short ways to drive and
 * read it. EnterRace loads the game scene, OpenRace also waits for the deal and notes when the
 * race began, and the helpers that reach into the race need one of these to have run. Frames
 * advance simulated time, while probe requests go to a real local server, so waiting for them
 * takes its own loop.
 */
#include "tests/race/race_fixture.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/node.h"
#include "engine/net/web_client.h"
#include "framework/cutils.h"
#include "framework/ok_dialog.h"
#include "scenes/scenes.h"
#include "screens/home_controller.h"
#include "table/game_state.h"

namespace klondike::testing {

ProbeServer::ProbeServer()
    : server_(1000000, [this](const test_support::HttpRequest&) {
        // Read anew for each request, so a test can go offline in the middle of a race without
        // restarting the server.
        return online_ ? test_support::HttpReply{200, "<html>up</html>"}
                       : test_support::HttpReply{503, ""};
      }) {
  ProbeSettings::Current().url = server_.Url("/probe");
  ProbeSettings::Current().timeoutSeconds = 2;
}

void UseWeb(engine::World& world) {
  auto web = std::make_shared<engine::net::WebClient>();
  world.SetWeb(web);
  // The hook holds its own reference to the client and polls it in each frame, so replies are
  // handled only while the world steps.
  world.AddFrameHook([web] { web->Poll(); });
}

// These flags are static and outlive a test, so they are cleared on both sides of each one.
void ClearGameState() {
  GameState::isMultiplayer = false;
  GameState::isUsingBot = false;
  GameState::isMultiplayerFinished = false;
}

void RaceTest::SetUp() {
  TableTest::SetUp();
  ClearGameState();
  UseWeb(h.world());
}

void RaceTest::TearDown() {
  ClearGameState();
  TableTest::TearDown();
}

void RaceTest::EnterRace(int widthPx, int heightPx) {
  h.SetScreenSize(widthPx, heightPx);
  RegisterScenes(h.world());
  // Set before the scene loads, so its behaviours find a race against the bot from their first
  // frame.
  GameState::isMultiplayer = true;
  GameState::isUsingBot = true;
  h.world().LoadScene(kGameScene);
  Step();
  ASSERT_TRUE(MainController::instance);
}

void RaceTest::OpenRace(int widthPx, int heightPx) {
  EnterRace(widthPx, heightPx);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  // Taken before Settle, so the frames spent settling count as race time.
  raceStart = h.world().time().time;
  Settle();
}

void RaceTest::ArrangeAllButTheKingOf(int suit) {
  Arrangement a;
  // For suit 3 the foundations hold 13, 13, 13 and 12 cards, and the king left on the first pile
  // makes 52: one tap completes the deal.
  for (int s = 0; s < 4; ++s) a.foundations[s] = s == suit ? 12 : 13;
  a.up[0] = {KingOf(suit)};
  Arrange(a);
}

bool RaceTest::RunOnline(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
    // Simulated frames would outrun a real reply, so each gives the server some wall-clock time;
    // 2000 frames allow at least a second.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return done();
}

void RaceTest::RunOnlineFor(float seconds) {
  const double end = h.world().time().realTime + seconds - 1e-6;
  RunOnline([&] { return h.world().time().realTime >= end; }, 1000000);
}

void RaceTest::RunToRaceTime(double seconds) {
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  RunUntil([&] { return h.world().time().time >= raceStart + seconds - 1e-6; }, 1000000);
}

MultiplayerBar& RaceTest::Bar() {
  return *dynamic_cast<MultiplayerBar*>(game().multiplayerBar.Get());
}

ClockTextRise& RaceTest::Clock() {
  return *dynamic_cast<ClockTextRise*>(game().multiplayerTimer.Get());
}

BotManager& RaceTest::Bot() {
  return *BotManager::instance;
}

std::string RaceTest::Question() {
  auto* question = dynamic_cast<YesNoDialog*>(Dialogs().current.Get());
  // Empty both when no dialog is open and when the one on top is not a yes/no question.
  return question ? LabelText(question->message.Get()) : "";
}

void RaceTest::Answer(bool yes) {
  Dialog* dialog = Dialogs().current.Get();
  ASSERT_TRUE(dialog) << "no dialog to answer";
  engine::Node* button = dialog->node().Find(yes ? "YesButton" : "NoButton");
  ASSERT_TRUE(button) << "the dialog has no " << (yes ? "yes" : "no") << " button";
  Tap(button->WorldPosition().xy());
}

bool RaceTest::AtHome() {
  return h.world().CurrentScene() == kHomeScene && h.world().FindBehaviour<HomeController>();
}

}  // namespace klondike::testing
