// Finishing a game: the result dialog and the records, the offer of an automatic finish,
// and the solution replay with its bar.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "framework/dialog_controller.h"
#include "framework/ok_dialog.h"
#include "stats/statistics_dialog.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "table/complete_dialog.h"
#include "table/solve_menu.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

using Corvane::Utils;

class Finishing : public TableTest {
 protected:
  DialogController& Dialogs() { return *DialogController::instance; }
  YesNoDialog* Question() { return dynamic_cast<YesNoDialog*>(Dialogs().current.Get()); }
  std::string QuestionText() {
    YesNoDialog* q = Question();
    return q ? LabelText(q->message.Get()) : "<no question>";
  }
  SolveMenu& Bar() { return *game().solveMenu->Get<SolveMenu>(); }
  bool PlayShown() { return Bar().playBtn->ActiveSelf() && !Bar().pauseBtn->ActiveSelf(); }
  // The solver's search runs on its own thread, in real time: frames are stepped with a
  // little of it between them until the replay has its line.
  bool SolutionFound() {
    for (int frame = 0; frame < 5000 && game().SeekingSolution(); ++frame) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !game().SeekingSolution();
  }
  // All but the kings on the foundations, each king alone in a column, with `waste` (a king
  // too) in the waste instead.
  static Arrangement KingsLeft(int inWaste = -1) {
    Arrangement a;
    for (int suit = 0; suit < 4; ++suit) a.foundations[suit] = 12;
    for (int suit = 0; suit < 4; ++suit) {
      const int king = suit * 13 + 12;
      if (king == inWaste)
        a.waste.push_back(king);
      else
        a.up[suit].push_back(king);
    }
    return a;
  }
};

TEST_F(Finishing, TheResultDialogShowsTheGameAndKeepsTheBestRecords) {
  struct Case {
    int storedTime, storedMoves, storedScore;
    const char* bestTime;
    const char* bestMoves;
    const char* bestScore;
    int time, moves, score;  // stored afterwards
  };
  const Case cases[] = {
      {100, 110, 350, "01:35", "110", "400", 95, 110, 400},  // a faster, higher game
      {95, 120, 400, "01:35", "120", "400", 95, 120, 400},   // a tie keeps the record
      {0, 0, 0, "01:35", "120", "400", 95, 120, 400},        // no records yet
      {3725, 90, 500, "01:35", "90", "500", 95, 90, 500},    // hours are dropped: 01:35
  };
  Open();
  for (const Case& c : cases) {
    Utils::SetBestTime(prefs(), c.storedTime);
    Utils::SetBestMove(prefs(), c.storedMoves);
    Utils::SetBestScore(prefs(), c.storedScore);
    auto* dialog = dynamic_cast<CompleteDialog*>(Dialogs().GetDialog(DialogType::Complete));
    ASSERT_NE(dialog, nullptr);
    dialog->SetInfo(95, 120, 400);
    EXPECT_EQ(LabelText(dialog->time.Get()), "01:35");
    EXPECT_EQ(LabelText(dialog->move.Get()), "120");
    EXPECT_EQ(LabelText(dialog->score.Get()), "400");
    EXPECT_EQ(LabelText(dialog->bestTime.Get()), c.bestTime) << c.storedTime;
    EXPECT_EQ(LabelText(dialog->bestMove.Get()), c.bestMoves) << c.storedMoves;
    EXPECT_EQ(LabelText(dialog->bestScore.Get()), c.bestScore) << c.storedScore;
    EXPECT_EQ(Utils::GetBestTime(prefs()), c.time);
    EXPECT_EQ(Utils::GetBestMove(prefs()), c.moves);
    EXPECT_EQ(Utils::GetBestScore(prefs()), c.score);
    h.world().Destroy(dialog->node());
    Step();
  }
  EXPECT_EQ(LabelText(nullptr), "<no label>");
  auto* dialog = dynamic_cast<CompleteDialog*>(Dialogs().GetDialog(DialogType::Complete));
  std::vector<std::string> opened;
  h.world().SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (int i : {CompleteDialog::FACEBOOK, CompleteDialog::GOOGLE, CompleteDialog::RATE})
    dialog->OnClick(i);
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(prefs().GetInt("rate_game", 0), 1);
  EXPECT_EQ(prefs().GetInt("like_page_klondike", 0), 1);
}

TEST_F(Finishing, TheStatisticsViewShowsTheRecordsAndWritesNothing) {
  Open();
  auto open = [&] {
    auto* d = dynamic_cast<StatisticsDialog*>(Dialogs().GetDialog(DialogType::Statistics));
    EXPECT_NE(d, nullptr);
    return d;
  };
  StatisticsDialog* fresh = open();
  EXPECT_EQ(LabelText(fresh->bestTime.Get()), "-");
  EXPECT_EQ(LabelText(fresh->bestScore.Get()), "-");
  EXPECT_EQ(LabelText(fresh->winCount.Get()), "0");
  EXPECT_TRUE(fresh->noWins->ActiveSelf());
  h.world().Destroy(fresh->node());

  Utils::SetBestTime(prefs(), 95);
  Utils::SetBestMove(prefs(), 110);
  Utils::SetBestScore(prefs(), 420);
  Utils::SetWinCount(prefs(), 3);
  Utils::SetLoseCount(prefs(), 2);
  Utils::UpdateWinTime(prefs(), 95);
  Utils::UpdateWinTime(prefs(), 130);
  prefs().Save();
  const std::string before = prefs().GetString("win_times");
  StatisticsDialog* d = open();
  EXPECT_EQ(LabelText(d->bestTime.Get()), "01:35");
  EXPECT_EQ(LabelText(d->bestMove.Get()), "110");
  EXPECT_EQ(LabelText(d->bestScore.Get()), "420");
  EXPECT_EQ(LabelText(d->winCount.Get()), "3");
  EXPECT_EQ(LabelText(d->loseCount.Get()), "2");
  EXPECT_FALSE(d->noWins->ActiveSelf());
  const auto* chart = d->node().Find("Chart")->As<engine::Image>();
  ASSERT_NE(chart, nullptr);
  EXPECT_NE(chart->sprite, engine::kNoSprite);
  d->DoneClick();
  Step();
  EXPECT_FALSE(Dialogs().IsDialogShowing());
  EXPECT_EQ(prefs().GetString("win_times"), before);
  EXPECT_FALSE(prefs().HasUnsavedChanges()) << "the view reads the store only";
}

TEST_F(Finishing, TheAutomaticFinishIsOfferedOnlyWhenNothingIsLeftToDecide) {
  struct Case {
    const char* what;
    Arrangement table;
    bool offered;
  };
  Arrangement oneInWaste = KingsLeft(51), twoInWaste = KingsLeft(51), faceDown = KingsLeft(),
              fiftyOne = KingsLeft();
  twoInWaste.up[2].clear(), twoInWaste.waste = {38, 51};
  faceDown.foundations[0] = 11, faceDown.down[0] = {11};  // the queen of spades face down
  for (int suit = 1; suit < 4; ++suit) fiftyOne.foundations[suit] = 13, fiftyOne.up[suit].clear();
  const Case cases[] = {
      {"an empty stock, one waste card, every card face up", oneInWaste, true},
      {"two cards in the waste", twoInWaste, false},
      {"a face-down card left in a column", faceDown, false},
      {"51 cards on the foundations", fiftyOne, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    Arrange(c.table);
    game().CheckStartAutoComplete();
    EXPECT_EQ(QuestionText() == "Do you want to auto complete this deal?", c.offered);
    Dialogs().CloseCurrentDialog();
    Step();
  }
}

TEST_F(Finishing, NothingIsOfferedWhileTheDealIsDealt) {
  Open();
  // Frames long enough for the first card to land before the second column has one (as
  // the first frames of a window can be): the stock is still empty then.
  game().ResetNewDeal(false, false);
  while (game().status == MainController::SHARING) {
    h.Step(0.7f);
    ASSERT_FALSE(Dialogs().IsDialogShowing()) << "at frame " << h.world().time().frameCount;
  }
}

TEST_F(Finishing, YesFinishesTheDealAsANormalWinAndNoLetsThePlayerGoOn) {
  Open();
  // Everything face up, seven cards to go: K♠ Q♥ J♠ and K♥ Q♠ in two columns, two kings.
  Arrangement table;
  table.foundations[0] = 10, table.foundations[1] = 12, table.foundations[2] = 12;
  table.foundations[3] = 11;
  table.up[0] = {12, 50, 10}, table.up[1] = {51, 11}, table.up[2] = {25}, table.up[3] = {38};
  Arrange(table);
  game().CheckStartAutoComplete();
  ASSERT_EQ(QuestionText(), "Do you want to auto complete this deal?");
  Question()->OnNoClick();
  Step(2);
  EXPECT_FALSE(Dialogs().IsDialogShowing());
  game().CheckStartAutoComplete();
  ASSERT_EQ(QuestionText(), "Do you want to auto complete this deal?") << "asked again";
  game().statusBar->SetStatus(95, 120, 400);
  Question()->OnYesClick();
  EXPECT_TRUE(game().preventClick->ActiveSelf());
  RunFor(0.45f);
  EXPECT_EQ(game().GetNumOfCardInAceStacks(), 45) << "nothing moves for half a second";
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::COMPLETE; }, 600));
  Settle();
  EXPECT_EQ(game().playMode, MainController::NORMAL_MODE);
  EXPECT_TRUE(Dialogs().IsDialogShowing(DialogType::Complete));
  EXPECT_EQ(Utils::GetWinTimes(prefs()).size(), 1u);
  EXPECT_EQ(Utils::GetBestScore(prefs()), game().statusBar->GetScore());
  EXPECT_FALSE(game().isAutoPlaying);
}

TEST_F(Finishing, TheReplayPlaysTheDealFromItsStartUnderThePlayersControl) {
  Open();
  // Something played first: the replay deals the same cards again and starts 4 s later.
  const std::string deal = prefs().GetString("last_deal_pref");
  TapCard(TheStock().GetTopCardIndex());
  Settle();
  game().StartHowToWin();
  ASSERT_EQ(QuestionText(), "Do you want to see solution for this deal?");
  Question()->OnYesClick();
  EXPECT_EQ(game().playMode, MainController::AUTO_MODE);
  EXPECT_FALSE(game().menu->ActiveSelf());
  EXPECT_TRUE(game().solveMenu->ActiveSelf());
  EXPECT_TRUE(game().preventClick->ActiveSelf());
  EXPECT_EQ(game().status, MainController::SHARING);
  RunFor(3.9f);
  EXPECT_FALSE(game().isAutoPlaying);
  RunFor(0.2f);
  ASSERT_TRUE(game().isAutoPlaying);
  EXPECT_EQ(prefs().GetString("last_deal_pref"), deal);
  EXPECT_FALSE(PlayShown());

  // Undo is the player's, not the replay's.
  RunFor(1.1f);
  const std::size_t steps = game().steps.size();
  ASSERT_GT(steps, 0u);
  game().Undo();
  EXPECT_EQ(game().steps.size(), steps);

  // Pausing stops the cards; a pause and a play within one wait leave one loop.
  ASSERT_TRUE(SolutionFound());
  Bar().OnClick(SolveMenu::PAUSE);
  EXPECT_TRUE(PlayShown());
  Settle();
  const int moves = Moves();
  RunFor(1.5f);
  EXPECT_EQ(Moves(), moves);
  Bar().OnClick(SolveMenu::PLAY);
  Step();
  Bar().OnClick(SolveMenu::PAUSE);
  Bar().OnClick(SolveMenu::PLAY);
  EXPECT_FALSE(PlayShown());
  const int before = Moves();
  RunFor(2.0f);
  EXPECT_LE(Moves() - before, 5) << "one move each 0.5 s: a single loop plays";
  EXPECT_GE(Moves() - before, 3);

  // Stop ends the loop; the player then picks a new deal.
  Bar().OnClick(SolveMenu::STOP);
  EXPECT_FALSE(game().isAutoPlaying);
  EXPECT_TRUE(PlayShown());
  game().ResetNewDeal(false, false);
  EXPECT_EQ(game().playMode, MainController::NORMAL_MODE);
  EXPECT_TRUE(game().menu->ActiveSelf());
  EXPECT_FALSE(game().solveMenu->ActiveSelf());
  EXPECT_FALSE(game().preventClick->ActiveSelf());
}

TEST_F(Finishing, AReplayWaitingToStartNeverPlaysTheNextDeal) {
  Open();
  // Untouched deal: the replay would start 0.5 s after the yes.
  game().PlaySolution();
  game().ResetNewDeal(false, false);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  RunFor(1.0f);
  EXPECT_FALSE(game().isAutoPlaying);
  EXPECT_EQ(Moves(), 0);
  // Nor after a pause.
  game().PlaySolution();
  Bar().OnClick(SolveMenu::PAUSE);
  RunFor(1.0f);
  EXPECT_FALSE(game().isAutoPlaying);
  EXPECT_EQ(Moves(), 0);
}

TEST_F(Finishing, AReplayThatWinsChangesNoRecordAndOneThatIsStuckStops) {
  Open();
  Arrangement table = KingsLeft();
  Arrange(table);
  game().PlaySolution();
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::COMPLETE; }, 600));
  Settle();
  EXPECT_FALSE(Dialogs().IsDialogShowing(DialogType::Complete));
  EXPECT_FALSE(game().isAutoPlaying);
  EXPECT_TRUE(PlayShown());
  EXPECT_TRUE(Utils::GetWinTimes(prefs()).empty());
  EXPECT_EQ(Utils::GetBestScore(prefs()), 0);

  // No card can move and nothing is left to draw: the loop ends by itself.
  Arrangement bare;
  const int tops[7] = {7, 20, 33, 46, 11, 24, 37};
  for (int i = 0, c = 0; i < 52; ++i)
    if (std::find(std::begin(tops), std::end(tops), i) == std::end(tops))
      bare.down[c++ % 7].push_back(i);
  for (int c = 0; c < 7; ++c) bare.up[c] = {tops[c]};
  Arrange(bare);
  game().PlaySolution();
  ASSERT_TRUE(RunUntil([&] { return !game().isAutoPlaying && game().IsAtRest(); }, 600));
  EXPECT_TRUE(PlayShown());

  // No card can move: the replay draws through the stock once, turns the waste over, and
  // stops when a second pass would only repeat the first.
  game().ResetNewDeal(false, false);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Arrangement stuck;
  for (int c = 0; c < 7; ++c)
    stuck.down[c] = {c}, stuck.up[c] = {tops[c]};  // the spades ace to seven face down
  Arrange(stuck);
  game().PlaySolution();
  ASSERT_TRUE(RunUntil([&] { return !game().isAutoPlaying && game().IsAtRest(); }, 20000));
  EXPECT_TRUE(PlayShown());
  EXPECT_NE(game().status, MainController::COMPLETE);
}

TEST_F(Finishing, ARecycleRefusedWhileACardFliesDoesNotCountAsAPass) {
  Open();
  // Nothing but the stock to go through: the steps draw the stock out, turn the waste back,
  // and stop after the first whole pass that moved no card.
  Arrangement stuck;
  const int tops[7] = {7, 20, 33, 46, 11, 24, 37};
  for (int c = 0; c < 7; ++c) stuck.down[c] = {c}, stuck.up[c] = {tops[c]};
  Arrange(stuck);
  game().isAutoPlaying = true;  // as the loop has it
  auto drawOut = [&] {
    while (!TheStock().children.empty()) {
      game().AutoPlayNextStep();
      Settle();
    }
  };
  drawOut();
  // The first recycle is asked for while a card flies back from a refused drop: refused,
  // and asked for again, it runs, and play goes on.
  Card& flying = *Column(0).GetTopCard();
  flying.beginPosition = flying.Position();
  flying.node().SetWorldPosition(flying.Position() + engine::Vec3{3, -3, 0});
  flying.MoveBack();
  ASSERT_TRUE(MainController::hasDragging);
  game().AutoPlayNextStep();
  EXPECT_FALSE(Waste().children.empty()) << "refused while the card flies";
  game().AutoPlayNextStep();
  EXPECT_TRUE(game().isAutoPlaying) << "a refused recycle counted as a pass";
  Settle();
  game().AutoPlayNextStep();
  Settle();
  EXPECT_TRUE(Waste().children.empty()) << "the recycle ran";
  EXPECT_TRUE(game().isAutoPlaying);
  // A whole pass later, with no card moved in between, the play ends.
  drawOut();
  game().AutoPlayNextStep();
  EXPECT_FALSE(game().isAutoPlaying);
}

TEST_F(Finishing, AStepWaitsForADrawOrRecycleToEnd) {
  Open();
  for (int i = 0; i < 24; ++i) {
    TapCard(TheStock().GetTopCardIndex());
    Settle();
  }
  // Steps taken in every frame of the recycle find the cards between the two piles and
  // leave them be; the table is checked after every frame.
  TheStock().HideAllCards();
  ASSERT_TRUE(TheStock().drawing);
  const std::size_t steps = game().steps.size();
  while (TheStock().drawing) {
    game().AutoPlayNextStep();
    Step();
  }
  Settle();
  EXPECT_EQ(TheStock().Count(), 24);
  EXPECT_EQ(game().steps.size(), steps + 1) << "the recycle alone";
}

TEST_F(Finishing, TheBlockerCoversTheTableButNotItsBars) {
  Open();
  game().PlaySolution();
  const engine::Node* stop = game().solveMenu->Find("Stop");
  ASSERT_NE(stop, nullptr);
  const engine::Vec2 stopAt = stop->WorldRect().Center();
  EXPECT_EQ(h.world().HitTest(h.world().TableToScreen(stopAt)), stop);
  const engine::Vec2 card = Column(6).GetTopCard()->Position().xy();
  EXPECT_EQ(h.world().HitTest(h.world().TableToScreen(card)), game().preventClick.Get());
}

}  // namespace
}  // namespace klondike::testing
