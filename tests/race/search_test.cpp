// The competitor search of the home screen: the dialog with its dots, a competitor found a
// few seconds after the network answers, the message when it does not, and a cancelled
// search that leaves the next one alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/node.h"
#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/ok_dialog.h"
#include "race/wait_competitor.h"
#include "scenes/scenes.h"
#include "screens/home_controller.h"
#include "stats/status_bar.h"
#include "table/game_state.h"
#include "table/main_controller.h"
#include "tests/race/race_fixture.h"

namespace klondike::testing {
namespace {

using test_support::HttpReply;
using test_support::LocalHttpServer;

// The home scene with its search, on a fresh store, its probes sent to `probeUrl`.
class Home {
 public:
  explicit Home(const std::string& probeUrl)
      : folder_(std::filesystem::temp_directory_path() /
                ("klondike-search-" + std::to_string(std::random_device{}()))) {
    ClearGameState();
    h.UsePrefs(folder_);
    UseWeb(h.world());
    ProbeSettings::Current().url = probeUrl;
    ProbeSettings::Current().timeoutSeconds = 2;
    RegisterScenes(h.world());
    h.world().LoadScene(kHomeScene);
    h.Step();
  }
  ~Home() {
    ClearGameState();
    std::filesystem::remove_all(folder_);
  }

  HomeController& Controller() { return *h.world().FindBehaviour<HomeController>(); }
  DialogController& Dialogs() { return *DialogController::instance; }
  double Now() const { return const_cast<Home*>(this)->h.world().time().realTime; }
  bool InRace() { return h.world().CurrentScene() == kGameScene; }
  std::string Message() {
    Dialog* d = Dialogs().current.Get();
    auto* search = dynamic_cast<WaitCompetitor*>(d);
    engine::Node* label = search ? search->messageText.Get() : d ? d->message.Get() : nullptr;
    const auto* text = label ? label->As<engine::Label>() : nullptr;
    return text ? text->text : "";
  }
  void Tap(const std::string& button) {
    Dialog* d = Dialogs().current.Get();
    engine::Node* n = d ? d->node().Find(button) : nullptr;
    ASSERT_TRUE(n) << "no " << button;
    h.Tap(n->WorldPosition().xy());
  }
  // One frame, with a little real time for the local server.
  void Frame() {
    h.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  void RunUntilTime(double t) {
    while (Now() < t - 1e-9) Frame();
  }
  // Runs until a race begins, to `until` at most: when it began, or none. `searching` is
  // cleared by any frame before it that shows anything but the search dialog.
  std::optional<double> RunUntilRace(double until, bool* searching = nullptr) {
    while (Now() < until) {
      Frame();
      if (InRace()) return Now();
      if (searching && !Dialogs().IsDialogShowing(DialogType::WaitCompetitor)) *searching = false;
    }
    return std::nullopt;
  }

  engine::headless::Harness h;

 private:
  std::filesystem::path folder_;
};

TEST(CompetitorSearch, AFoundCompetitorEntersARaceAFewSecondsAfterTheNetworkAnswers) {
  LocalHttpServer server(1, [](const auto&) { return HttpReply{200, "<html>up</html>"}; });
  Home home(server.Url("/probe"));
  // The device's clock is set back an hour during the search: the wait goes on regardless.
  double wallClock = 1.7e9;
  home.h.world().SetWallClock([&] { return wallClock; });
  // The home screen's button, as the player presses it.
  engine::Node* button = home.h.world().FindRoot("HomeCanvas")->Find("Multiplayer");
  ASSERT_TRUE(button);
  home.h.Press(button->WorldPosition().xy());
  home.h.Step();
  home.h.Release(button->WorldPosition().xy());
  home.h.Step();
  const double begin = home.Now();
  ASSERT_TRUE(home.Dialogs().IsDialogShowing(DialogType::WaitCompetitor));
  wallClock -= 3600;

  // The dots count up every 0.6 s and start again.
  std::vector<std::string> messages = {home.Message()};
  std::vector<double> changes;
  while (home.Now() < begin + 2.5) {
    home.Frame();
    if (home.Message() != messages.back()) {
      messages.push_back(home.Message());
      changes.push_back(home.Now() - begin);
    }
  }
  const std::string m = WaitCompetitor::MESSAGE;
  EXPECT_EQ(messages, (std::vector<std::string>{m, m + ".", m + "..", m + "...", m}));
  for (std::size_t i = 0; i < changes.size(); ++i)
    EXPECT_NEAR(changes[i], 0.6 * (i + 1), 1.5 * engine::headless::Harness::kFrame) << i;
  ASSERT_EQ(server.Requests().size(), 1u);

  // The search dialog stays until the competitor is found, 4 to 6 s after the answer.
  bool searching = true;
  const std::optional<double> raceAt = home.RunUntilRace(begin + 8, &searching);
  EXPECT_TRUE(searching);
  ASSERT_TRUE(raceAt) << "no race began";
  EXPECT_GE(*raceAt - begin, 4);
  EXPECT_LE(*raceAt - begin, 6.5);
  EXPECT_TRUE(GameState::isMultiplayer);
  EXPECT_TRUE(GameState::isUsingBot);
  home.Frame();  // the new scene starts

  // The game scene deals a race: the race bar in place of the status bar, no new deal.
  MainController& game = *MainController::instance;
  EXPECT_TRUE(game.isMultiplayer && game.isUsingBot);
  EXPECT_EQ(game.playMode, MainController::MULTIPLAYER_MODE);
  EXPECT_TRUE(game.multiplayerBar->node().ActiveInHierarchy());
  EXPECT_FALSE(game.statusBar->node().ActiveInHierarchy());
  EXPECT_FALSE(game.newDealBtn->ActiveSelf());
  EXPECT_FALSE(home.Dialogs().IsDialogShowing());
}

TEST(CompetitorSearch, WithoutTheNetworkTheSearchEndsInTheNoInternetMessage) {
  struct Case {
    const char* what;
    std::optional<HttpReply> reply;  // none: nothing listens
  };
  const Case cases[] = {
      {"refused", std::nullopt},
      {"server error", HttpReply{503, "busy"}},
      {"empty answer", HttpReply{200, ""}},
  };
  for (const Case& c : cases) {
    std::optional<LocalHttpServer> server;
    std::string url =
        "http://127.0.0.1:" + std::to_string(test_support::ClosedLocalPort()) + "/probe";
    if (c.reply) {
      server.emplace(std::vector<HttpReply>{*c.reply});
      url = server->Url("/probe");
    }
    Home home(url);
    const double begin = home.Now();
    home.Controller().HandleMultiplayer();
    home.RunUntilTime(begin + 1.9);
    EXPECT_TRUE(home.Dialogs().IsDialogShowing(DialogType::WaitCompetitor)) << c.what;
    home.RunUntilTime(begin + 2.5);
    EXPECT_TRUE(home.Dialogs().IsDialogShowing(DialogType::Ok)) << c.what;
    EXPECT_EQ(home.Message(), "Can't connect to the internet. Please check it and try again")
        << c.what;
    EXPECT_FALSE(home.RunUntilRace(begin + 8)) << c.what;
    EXPECT_TRUE(home.Dialogs().IsDialogShowing(DialogType::Ok)) << c.what;
    EXPECT_FALSE(GameState::isMultiplayer) << c.what;
  }
}

// A search cancelled at 0.3 s, then perhaps a new one: the first search's follow-up,
// still to come, must not act on the second one.
TEST(CompetitorSearch, ACancelledSearchsFollowUpLeavesTheNextSearchAlone) {
  struct Case {
    const char* what;
    bool firstReachable;
    std::optional<double> secondAt;  // none: no second search
  };
  const Case cases[] = {
      {"cancelled alone", true, std::nullopt}, {"no internet, then a search at 1 s", false, 1.0},
      {"a search at 0.5 s", true, 0.5},        {"a search at 1 s", true, 1.0},
      {"a search at 1.5 s", true, 1.5},        {"a search at 2 s", true, 2.0},
      {"a search at 2.5 s", true, 2.5},        {"a search at 3 s", true, 3.0},
  };
  for (const Case& c : cases) {
    LocalHttpServer server(2, [&, n = 0](const auto&) mutable {
      const bool reachable = n++ > 0 || c.firstReachable;
      return reachable ? HttpReply{200, "<html>up</html>"} : HttpReply{503, ""};
    });
    Home home(server.Url("/probe"));
    const double begin = home.Now();
    home.Controller().HandleMultiplayer();
    home.RunUntilTime(begin + 0.3);
    home.Tap("CancelButton");
    EXPECT_FALSE(home.Dialogs().IsDialogShowing()) << c.what;
    if (!c.secondAt) {
      EXPECT_FALSE(home.RunUntilRace(begin + 8)) << c.what;
      EXPECT_FALSE(home.Dialogs().IsDialogShowing()) << c.what;
      continue;
    }
    home.RunUntilTime(begin + *c.secondAt);
    home.Controller().HandleMultiplayer();
    const double second = home.Now();
    // Nothing but the second search's own answer ends its dialog: 4 to 6 s after it.
    bool searching = true;
    const std::optional<double> raceAt = home.RunUntilRace(second + 7, &searching);
    EXPECT_TRUE(searching) << c.what;
    ASSERT_TRUE(raceAt) << c.what;
    EXPECT_GE(*raceAt - second, 4) << c.what;
  }
}

}  // namespace
}  // namespace klondike::testing
