// The saved game in the real game scene: written at the pause step, laid out again when
// the scene starts, and never written from a table that is not the player's own, whole game.
#include <map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "stats/status_bar.h"
#include "table/deal_controller.h"
#include "table/game_state.h"
#include "table/pile_ids.h"
#include "tests/table/saved_game_cases.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

using Piles = std::vector<std::vector<SavedCard>>;

// Plays a known table, pauses or restarts the scene, and compares what lies on the table with what
// is stored. Table and Figures return copies, so a snapshot stays valid after the scene it came
// from is gone.
class SavedGame : public TableTest {
 protected:
  void TearDown() override {
    // These flags are static and would otherwise carry over into the next test.
    GameState::isMultiplayer = false;
    GameState::isUsingBot = false;
    // The sink set by CaptureLog holds a pointer to this fixture, so it must be gone before the
    // fixture is.
    engine::Log::SetSink({});
    TableTest::TearDown();
  }

  // The table as it lies, pile by pile in pile-number order.
  Piles Table() {
    // Each entry holds the card index and whether it is shown, so comparing two tables also
    // compares the order and the faces. The result can be indexed with the constants in piles.
    Piles piles;
    for (CardStack* pile : game().AllStacks()) {
      auto& cards = piles.emplace_back();
      for (auto& c : pile->children) cards.push_back(c->GetSavedCard());
    }
    return piles;
  }
  // Reads the running game's preferences, not the disk. Tests that care about the disk open a
  // second Prefs on the folder.
  std::string Stored() { return prefs().GetString(SavedGameProgress::SAVE_KEY); }
  // The order is time, moves, score, the same as in SetStatus but not as in the stored record,
  // where the move comes first.
  std::vector<int> Figures() {
    const StatusBar& bar = *game().statusBar;
    return {bar.GetTime(), bar.GetMove(), bar.GetScore()};
  }

  // The deal 0, 1, ..., 51, its ace of spades played to its foundation, `draws` cards drawn.
  void PlayTheKnownDeal(int draws) {
    // Card 0 is the only card of the first column, so playing it leaves that column empty.
    Deal(DealWith({}));
    TapCard(0);
    // Each tap needs the table at rest, since a tap does nothing while a card moves or a draw
    // runs.
    Settle();
    for (int i = 0; i < draws; ++i) {
      TapCard(TheStock().GetTopCardIndex());
      Settle();
    }
  }

  // The game scene started again, as at the program's next start.
  void Restart(int widthPx = 720, int heightPx = 1280) {
    // The size is set before the load so that the new scene lays itself out for it. Preferences
    // and the GameState flags survive the load, but the cards and piles of the old scene do not.
    h.SetScreenSize(widthPx, heightPx);
    h.world().LoadScene(1);
    Step(2);
    // A failed ASSERT leaves only this function, and the calling test carries on.
    ASSERT_TRUE(MainController::instance);
  }

  // Lines logged from now on.
  std::vector<std::string>& CaptureLog() {
    // Call this before Open to catch what the scene logs while it starts. The line is only a view,
    // so it is copied into a string.
    engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { logged_.emplace_back(line); });
    return logged_;
  }

 private:
  std::vector<std::string> logged_;
};

// One save and resume: the number of cards drawn first, and the screen's orientation before and
// after.
struct RoundTrip {
  int draws;
  bool savedLandscape, resumedLandscape;
};

class SavedGameRoundTrip : public SavedGame, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SavedGameRoundTrip, ResumesEveryPileTheFiguresAndTheFan) {
  const RoundTrip trip = GetParam();
  trip.savedLandscape ? Open(1280, 720) : Open(720, 1280);
  PlayTheKnownDeal(trip.draws);
  // Lets the clock pass zero, so that a resume which lost the time could not go unnoticed. The
  // ASSERT_GT below holds this in place.
  RunFor(2.5f);
  const Piles before = Table();
  const std::vector<int> figures = Figures();
  const std::string lastDeal = prefs().GetString(DealController::LAST_DEAL_KEY);
  ASSERT_GT(figures[0], 0);
  // Positions are kept by card index, because the restart replaces the card objects themselves.
  std::map<int, engine::Vec3> placed;
  for (auto& c : game().cards) placed[c->cardIndex] = c->Position();

  // The pause is what writes the record, so the snapshots above have to be taken from a table
  // already at rest.
  h.Pause();
  trip.resumedLandscape ? Restart(1280, 720) : Restart(720, 1280);

  // Laid out at once: ready, nothing moving, nothing to undo, a normal game.
  EXPECT_EQ(game().status, MainController::READY);
  EXPECT_TRUE(game().IsAtRest());
  EXPECT_TRUE(game().steps.empty());
  EXPECT_EQ(game().playMode, MainController::NORMAL_MODE);
  EXPECT_EQ(Table(), before);
  EXPECT_EQ(Figures(), figures);
  EXPECT_EQ(prefs().GetString(DealController::LAST_DEAL_KEY), lastDeal);
  // The face picture must follow the restored state, as a card could be marked shown and still
  // display its back.
  for (auto& c : game().cards) EXPECT_EQ(c->front->ActiveSelf(), c->IsShown()) << c->cardIndex;
  EXPECT_EQ(LabelText(TheStock().numberText.Get()), std::to_string(TheStock().Count()));
  EXPECT_TRUE(TheStock().number->ActiveSelf());
  const int n = Waste().Count();
  for (int i = 0; i < n; ++i) {
    // FanSlot gives -1 for cards under the top three, and those lie in slot 0. With ten cards,
    // positions 0 to 7 share slot 0, 8 takes slot 1 and 9 slot 2.
    const float slot = std::max(0, ShownUpStock::FanSlot(i, n));
    EXPECT_NEAR(Waste().CardAt(i)->Position().x,
                Waste().Position().x + slot * game().HorizontalSpace(), 1e-4f)
        << "waste card " << i << " of " << n;
  }
  // The layout depends on the screen's shape, so exact places can be compared only when it has not
  // changed.
  if (trip.savedLandscape == trip.resumedLandscape)
    for (auto& c : game().cards)
      EXPECT_LT(engine::Distance(c->Position(), placed[c->cardIndex]), 1e-3f) << c->cardIndex;
}

// The draws cover an empty waste, a fan of one, two and three cards, and a waste with seven cards
// under the fan. The flags cover both orientations and a turn in either direction.
INSTANTIATE_TEST_SUITE_P(Tables, SavedGameRoundTrip,
                         ::testing::Values(RoundTrip{0, false, false}, RoundTrip{1, true, true},
                                           RoundTrip{2, false, true}, RoundTrip{3, true, false},
                                           RoundTrip{10, false, false}, RoundTrip{10, true, true}));

TEST_F(SavedGame, AResumedGameWaitsForItsFirstTouchAndHasNothingToUndo) {
  Open();
  PlayTheKnownDeal(2);
  RunFor(3.2f);
  h.Pause();
  Restart();
  // Taken after the restart, so the checks below measure only what happens in the resumed game.
  const std::vector<int> figures = Figures();
  const Piles table = Table();
  RunFor(3);
  EXPECT_EQ(Figures(), figures) << "the clock waits for the first touch";
  // The steps of the earlier session are not saved, so undo must leave the table and the figures
  // as they are.
  game().Undo();
  EXPECT_EQ(Table(), table);
  EXPECT_EQ(Figures(), figures);

  // The first tap turns READY into PLAYING, and that starts the clock.
  TapCard(TheStock().GetTopCardIndex());
  EXPECT_EQ(game().status, MainController::PLAYING);
  // Two whole seconds and a small margin, so the check does not hang on the exact frame in which
  // the second ticks over.
  RunFor(2.05f);
  EXPECT_EQ(Figures()[0], figures[0] + 2) << "and then counts on from the saved time";
}

TEST_F(SavedGame, WritesTheKnownTableInItsStoredForm) {
  Open();
  PlayTheKnownDeal(1);
  // Fixes the figures, so the text does not depend on how long the taps and flights took.
  game().statusBar->SetStatus(75, 2, 10);
  h.Pause();
  // Compares the whole text, so member names, their order and the absence of spaces are all pinned
  // down. The four empty piles after the first are the other foundations and the column that lost
  // its ace. The stock ends at 50 because 51 was drawn to the waste.
  EXPECT_EQ(Stored(),
            "{\"move\":2,\"time\":75,\"score\":10,\"savedStacks\":["
            "{\"cards\":[{\"index\":0,\"isShown\":true}]},"
            "{\"cards\":[]},"
            "{\"cards\":[]},"
            "{\"cards\":[]},"
            "{\"cards\":[]},"
            "{\"cards\":[{\"index\":1,\"isShown\":false},{\"index\":7,\"isShown\":true}]},"
            "{\"cards\":[{\"index\":2,\"isShown\":false},{\"index\":8,\"isShown\":false},"
            "{\"index\":13,\"isShown\":true}]},"
            "{\"cards\":[{\"index\":3,\"isShown\":false},{\"index\":9,\"isShown\":false},"
            "{\"index\":14,\"isShown\":false},{\"index\":18,\"isShown\":true}]},"
            "{\"cards\":[{\"index\":4,\"isShown\":false},{\"index\":10,\"isShown\":false},"
            "{\"index\":15,\"isShown\":false},{\"index\":19,\"isShown\":false},"
            "{\"index\":22,\"isShown\":true}]},"
            "{\"cards\":[{\"index\":5,\"isShown\":false},{\"index\":11,\"isShown\":false},"
            "{\"index\":16,\"isShown\":false},{\"index\":20,\"isShown\":false},"
            "{\"index\":23,\"isShown\":false},{\"index\":25,\"isShown\":true}]},"
            "{\"cards\":[{\"index\":6,\"isShown\":false},{\"index\":12,\"isShown\":false},"
            "{\"index\":17,\"isShown\":false},{\"index\":21,\"isShown\":false},"
            "{\"index\":24,\"isShown\":false},{\"index\":26,\"isShown\":false},"
            "{\"index\":27,\"isShown\":true}]},"
            "{\"cards\":[{\"index\":28,\"isShown\":false},{\"index\":29,\"isShown\":false},"
            "{\"index\":30,\"isShown\":false},{\"index\":31,\"isShown\":false},"
            "{\"index\":32,\"isShown\":false},{\"index\":33,\"isShown\":false},"
            "{\"index\":34,\"isShown\":false},{\"index\":35,\"isShown\":false},"
            "{\"index\":36,\"isShown\":false},{\"index\":37,\"isShown\":false},"
            "{\"index\":38,\"isShown\":false},{\"index\":39,\"isShown\":false},"
            "{\"index\":40,\"isShown\":false},{\"index\":41,\"isShown\":false},"
            "{\"index\":42,\"isShown\":false},{\"index\":43,\"isShown\":false},"
            "{\"index\":44,\"isShown\":false},{\"index\":45,\"isShown\":false},"
            "{\"index\":46,\"isShown\":false},{\"index\":47,\"isShown\":false},"
            "{\"index\":48,\"isShown\":false},{\"index\":49,\"isShown\":false},"
            "{\"index\":50,\"isShown\":false}]},"
            "{\"cards\":[{\"index\":51,\"isShown\":true}]}"
            "]}");
}

TEST_F(SavedGame, ThePauseAndTheResumeWriteTheSameTableToDisk) {
  Open();
  PlayTheKnownDeal(3);
  h.Pause();
  const std::string paused = Stored();
  ASSERT_FALSE(paused.empty());
  // Coming back without a restart must not alter the record.
  h.Resume();
  EXPECT_EQ(Stored(), paused);
  // A second Prefs on the same folder sees only what has really been written to the file.
  const engine::Prefs onDisk(folder());
  EXPECT_EQ(onDisk.GetString(SavedGameProgress::SAVE_KEY), paused);
}

TEST_F(SavedGame, EveryMoveReachesTheDiskWithinASecondOfTheTableComingToRest) {
  Open();
  PlayTheKnownDeal(0);
  for (int draws = 0; draws < 3; ++draws) {
    TapCard(TheStock().GetTopCardIndex());
    Settle();
    // A write may be held back for up to a second, so the wait is slightly longer than that.
    RunFor(1.05f);
    // What the next start reads with no pause or exit in between: a crash now loses nothing.
    const engine::Prefs onDisk(folder());
    const auto record = SavedGameProgress::FromJson(onDisk.GetString(SavedGameProgress::SAVE_KEY));
    ASSERT_TRUE(record.progress) << record.fault;
    // Checking the move count shows that this draw was saved, and not merely an earlier, equally
    // sound record.
    EXPECT_EQ(record.progress->move, Moves());
    EXPECT_EQ(onDisk.GetString(SavedGameProgress::SAVE_KEY), Stored());
  }
}

TEST_F(SavedGame, AFinishedTableIsResumedAndWrittenAsItIs) {
  SavedGameProgress finished;
  finished.move = 120;
  finished.time = 300;
  finished.score = 540;
  finished.savedStacks.resize(piles::kCount);
  for (int card = 0; card < 52; ++card)
    finished.savedStacks[piles::kFirstFoundation + card / 13].cards.push_back({card, true});
  // Stored before Open, because the scene looks for a saved game as it starts.
  prefs().SetString(SavedGameProgress::SAVE_KEY, finished.ToJson());
  Open();
  EXPECT_EQ(game().status, MainController::READY);
  for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(Foundation(suit).Count(), 13);
  // Time comes first here, so the record's move 120 is the second figure.
  EXPECT_EQ(Figures(), (std::vector<int>{300, 120, 540}));
  h.Pause();
  EXPECT_EQ(Stored(), finished.ToJson());
}

TEST_F(SavedGame, NothingIsWrittenWhileTheDealIsDealtAndTheLastGameComesBack) {
  Open();
  PlayTheKnownDeal(1);
  h.Pause();
  const std::string saved = Stored();
  const Piles table = Table();
  // Starts a new deal over the saved game. Until it is laid out, the old record is the only whole
  // table there is.
  game().ResetNewDeal(false, false);
  // On the spawn point, flying to the columns, and going to the stock.
  for (float wait : {0.3f, 0.9f, 0.8f}) {
    RunFor(wait);
    h.Pause();
    EXPECT_EQ(Stored(), saved) << "paused " << h.world().time().time << " s in";
  }
  Restart();
  EXPECT_EQ(Table(), table);
}

TEST_F(SavedGame, NothingIsWrittenWhileTheStockDrawsOrRecycles) {
  Open();
  // 23 draws leave one of the 24 cards on the stock, so the next tap empties it and the one after
  // that recycles.
  PlayTheKnownDeal(24 - 1);
  h.Pause();
  const std::string before = Stored();

  TapCard(TheStock().GetTopCardIndex());
  // Guards the test itself: without a draw in progress, the pause below would prove nothing.
  ASSERT_TRUE(TheStock().drawing) << "the last card is being drawn";
  h.Pause();
  EXPECT_EQ(Stored(), before);
  Settle();
  h.Pause();
  const std::string drawn = Stored();
  // Once at rest the same pause does write, so the silence before came from the draw and not from
  // a save that never happens.
  EXPECT_NE(drawn, before);

  // The stock has no card left to tap, so the tap goes to the pile's own place.
  Tap(TheStock().Position().xy());
  // A few frames are enough to start the recycle without finishing it.
  Step(3);
  ASSERT_TRUE(TheStock().drawing) << "the waste is being turned back";
  h.Pause();
  EXPECT_EQ(Stored(), drawn) << "half the waste is back on the stock";
  Settle();
  h.Pause();
  EXPECT_NE(Stored(), drawn);
  EXPECT_EQ(Table()[piles::kStock].size(), 24u);
}

TEST_F(SavedGame, ARaceOrAReplayedSolutionNeverWritesTheSavedGame) {
  Open();
  PlayTheKnownDeal(2);
  h.Pause();
  const std::string saved = Stored();
  const Piles table = Table();

  // Set before the restart, because the scene chooses its mode as it starts.
  GameState::isMultiplayer = true;
  Restart();
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
  EXPECT_EQ(game().playMode, MainController::MULTIPLAYER_MODE);
  EXPECT_NE(Table(), table) << "a race deals its own game";
  // Changes the race's table, so the pause has something new that it must not store.
  TapCard(TheStock().GetTopCardIndex());
  Settle();
  h.Pause();
  EXPECT_EQ(Stored(), saved);

  GameState::isMultiplayer = false;
  Restart();
  EXPECT_EQ(Table(), table);
  // The mode is switched on the player's own resumed table, so the mode alone must keep the
  // changed table from being stored.
  game().playMode = MainController::AUTO_MODE;
  TapCard(TheStock().GetTopCardIndex());
  Settle();
  h.Pause();
  EXPECT_EQ(Stored(), saved);
}

class DamagedSavedGameInTheScene : public SavedGame,
                                   public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSavedGameInTheScene, IsIgnoredWithOneLineAndANewGameIsDealt) {
  // Unrelated results and settings, there to show that refusing the saved game leaves the other
  // stored values alone.
  prefs().SetInt("best_time", 95);
  prefs().SetInt("best_score", 640);
  prefs().SetString("win_times", "95|120");
  prefs().SetInt("sound_enabled", 0);
  prefs().SetString(SavedGameProgress::SAVE_KEY, GetParam().text());
  // The damage is reported while the scene starts, so the capture has to begin before Open.
  std::vector<std::string>& logged = CaptureLog();
  Open();

  int damaged = 0;
  for (const std::string& line : logged)
    if (line.find("damaged saved game") != std::string::npos) ++damaged;
  // Exactly one: the damage must be reported, but not again for each attempt to read it.
  EXPECT_EQ(damaged, 1);
  EXPECT_EQ(game().cards.size(), 52u);
  EXPECT_EQ(Table()[piles::kStock].size(), 24u) << "a fresh deal";
  EXPECT_TRUE(prefs().HasKey(DealController::LAST_DEAL_KEY)) << "recorded as the last deal";
  // None of the damaged record's figures may leak into the new game, whose clock has not started.
  EXPECT_EQ(Figures(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(prefs().GetInt("best_time"), 95);
  EXPECT_EQ(prefs().GetInt("best_score"), 640);
  EXPECT_EQ(prefs().GetString("win_times"), "95|120");
  // The default of 1 differs from the stored 0, so a lost key would fail here instead of passing
  // by chance.
  EXPECT_EQ(prefs().GetInt("sound_enabled", 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSavedGameInTheScene, ::testing::ValuesIn(DamagedRecords()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::testing
