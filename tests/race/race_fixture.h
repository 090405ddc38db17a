#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "framework/dialog_controller.h"
#include "net/local_http_server.h"
#include "race/bot_manager.h"
#include "race/clock_text_rise.h"
#include "race/multiplayer_bar.h"
#include "tests/table/table_fixture.h"

namespace engine {
class World;
}

namespace klondike::testing {

// The reachability probes' page, on 127.0.0.1: it answers with content while online and
// fails every request while offline, and counts the requests it sees.
class ProbeServer {
 public:
  ProbeServer();
  void SetOnline(bool online) { online_ = online; }
  std::size_t Requests() const { return server_.Requests().size(); }

 private:
  std::atomic<bool> online_ = true;
  test_support::LocalHttpServer server_;  // last, so its thread stops first
};

// The world's web client, polled every frame as the program does.
void UseWeb(engine::World& world);

// Every race flag back to how the program starts.
void ClearGameState();

// The game scene as a found competitor leaves it: a race against the bot, on the real
// scene, with the probes answered by a local server.
class RaceTest : public TableTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the game scene for a race, which starts dealing.
  void EnterRace(int widthPx = 720, int heightPx = 1280);
  // Enters it and waits until its deal lies: the bot, the race clock and the connection
  // watch start in that frame, at `raceStart` (game time).
  void OpenRace(int widthPx = 720, int heightPx = 1280);
  // Lays out a table with every card on the foundations but the king of `suit`, which lies
  // alone in column 0.
  void ArrangeAllButTheKingOf(int suit);
  static int KingOf(int suit) { return suit * 13 + 12; }
  // Frames with a little real time between them, so the local server can answer.
  bool RunOnline(const std::function<bool()>& done, int maxFrames = 3000);
  void RunOnlineFor(float seconds);
  // Steps until `seconds` of game time have passed since the race began.
  void RunToRaceTime(double seconds);

  MultiplayerBar& Bar();
  ClockTextRise& Clock();
  BotManager& Bot();
  DialogController& Dialogs() { return *DialogController::instance; }
  // The text of the yes/no question on top, or "" when none is.
  std::string Question();
  // Taps the yes or no button of the dialog on top.
  void Answer(bool yes);
  bool AtHome();
  int Wins() { return prefs().GetInt("win_count", 0); }
  int Losses() { return prefs().GetInt("lose_count", 0); }

  ProbeServer probes;
  double raceStart = 0;
};

}  // namespace klondike::testing
