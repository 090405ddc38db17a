#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/worker.h"
#include "engine/core/world.h"
#include "solver/table.h"
#include "table/ace_stack.h"
#include "table/base_controller.h"
#include "table/card.h"
#include "table/card_stack.h"
#include "table/header.h"
#include "table/moving_step.h"
#include "table/race_parts.h"
#include "table/saved_game_progress.h"
#include "table/shown_up_stock.h"
#include "table/stock.h"
#include "table/table_context.h"
#include "table/useful_move.h"

namespace klondike {

class HintStack;
class StatusBar;

// The one controller of the game scene. It owns the cards of the deal (it creates and
// destroys their nodes; the piles only hold handles), the game status, the play mode and
// the undo history, and every move of the table passes through it. It is the table's
// context: it hands itself to every pile and card as the table is built.
class MainController : public BaseController, public TableContext {
 public:
  static constexpr int START = 0, SHARING = 1, READY = 2, PLAYING = 3, COMPLETE = 4;
  static constexpr int NORMAL_MODE = 0, AUTO_MODE = 1, MULTIPLAYER_MODE = 2;

  static engine::Handle<MainController> instance;
  // Set by the program for a deal given on its command line: the next game scene deals the
  // recorded last deal instead of resuming the saved game.
  static bool dealLastDealOnStart;
  // A card of the running table is being dragged or flies on a move. Read from the
  // cards themselves whenever it is asked, so no landing of another card can clear it and
  // nothing is left over from an earlier scene.
  struct DraggingFlag {
    operator bool() const;
  };
  static constexpr DraggingFlag hasDragging{};

  // --- set in the scene ---
  engine::Handle<engine::Node> aboveLayer;
  engine::Template cardBase;
  std::vector<engine::Handle<AceStack>> aceStacks;
  std::vector<engine::Handle<CardStack>> startStacks;
  engine::Handle<Stock> stock;
  engine::Handle<ShownUpStock> shownUpStock;
  engine::Handle<engine::Node> spawnRegion;
  engine::Handle<HintStack> hintStack;
  engine::Handle<StatusBar> statusBar;
  engine::Handle<engine::Node> solveBtn;
  engine::Handle<engine::Node> newDealBtn;
  engine::Handle<engine::Node> howToWinBtn;  // the menu's solution replay; hidden in a race
  engine::Handle<engine::Node> aceRegion;
  engine::Handle<engine::Node> startRegion;
  engine::Handle<engine::Node> stockRegion;
  engine::Handle<engine::Node> canvasRect;
  engine::Handle<Header> header;
  engine::Handle<engine::Node> menu;
  engine::Handle<engine::Node> solveMenu;
  engine::Handle<engine::Node> preventClick;
  engine::Handle<RaceBar> multiplayerBar;
  engine::Handle<RaceClock> multiplayerTimer;
  // Filled by the race layer: the competitor starts playing once a race has been dealt.
  std::function<void()> onRaceBegin;
  // A panel laid over the whole table (the guide). While its node is shown the table takes
  // no keys, and the back key runs closeCover instead of opening the pause dialog.
  engine::Handle<engine::Node> cover;
  std::function<void()> closeCover;

  // A replay of a deal the game's own player would lose follows the solver's line; off,
  // every replay is the game's own play (what the deal lists are made of).
  bool solverLines = true;

  // --- run-time state ---
  std::vector<engine::Handle<Card>> cards;  // creation order: cards[k] is deal position k
  int status = START;
  std::vector<MovingStep> steps;  // the undo history, last move at the back
  // Raised for every move recorded (not for an undo), after it is counted.
  engine::Event<const MovingStep&> onMoveRecorded;
  bool isMultiplayer = false;
  bool isUsingBot = false;
  bool isAutoPlaying = false;
  int playMode = NORMAL_MODE;
  bool isLandscape = false;
  bool isDisconnected = false;
  float cardWidth = 0, cardHeight = 0;
  float cardScale = 1;
  float cardRealWidth = 0, cardRealHeight = 0;

  // --- engine steps ---
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnAppPause(bool paused) override;

  // --- game start ---
  void StartGame();
  void CreateNewGame();
  void ResetNewDeal(bool winnable, bool replay);
  // A new deal from the hard lists (winnable, but only by the solver's line).
  void ResetHardDeal();
  void ResetAll();
  void UpdateButtonsVisibility();
  void InitStackIndex();
  CardStack* GetStack(int stackIndex) const;
  // The thirteen piles in pile-number order (those the scene has).
  std::vector<CardStack*> AllStacks() const;
  void BeginDeal();
  bool IsPlaying() const { return status == PLAYING; }
  bool IsAutoMode() const { return playMode == AUTO_MODE; }
  // Nothing is being dealt, dragged, drawn, flown or waiting to be laid out again.
  bool IsAtRest() const;
  // The cover panel is shown over the table.
  bool IsCovered() const;
  // The player's keys and taps reach the table: no dialog is open, no deal, flight, draw
  // or drag is under way, and the table is neither blocked (an automatic finish, a replay)
  // nor covered (the guide).
  bool TakesPlayerInput() const;

  // --- dealing ---
  engine::SequenceId ShareCards(std::vector<int> numbers);
  // Makes the saved cards of one pile and puts them into it at once.
  void SpawnCards(const std::vector<SavedCard>& listCards, CardStack& stack);
  void OnReady();

  // --- the saved game ---
  // Writes the table as the saved game when it is the player's own game and every card
  // lies in a pile.
  // Writes the table as the saved game when it may be written now; true when it was.
  bool SaveCurrentGameProgress();
  // Lays the saved table out at once, ready to play; false (nothing made) when the scene
  // lacks a pile the record names.
  bool LoadLastDeal(const SavedGameProgress& gameProgress);

  // --- moves, scoring and undo ---
  CardStack* FindNearestCardStack(CardStack* currentStack, Card& card) const override;
  // Records a move, deriving whether it uncovered the source's next card.
  void TrackMoving(int from, int to, int nCard, int nShowTop) override;
  // Records and counts a move as given.
  void TrackMoving(const MovingStep& step) override;
  // A bool would silently pick the deriving form above.
  void TrackMoving(int from, int to, int nCard, bool showTop) = delete;
  bool AutoMove(Card& card) override;
  void AutoMoveCardToStack(Card& card, CardStack& stack);
  // Moves the card with the cards above it to `to` and records the move, as a drop does.
  void MoveAndRecord(Card& card, CardStack& to);
  // Where a tap would send the card: a foundation when it is its pile's top card and fits
  // one, else the first column that takes it; none.
  CardStack* AutoMoveTarget(const Card& card) const;
  bool MovableToAceStack(int cardIndex) const;
  void Undo();
  void AddScore(int points) override;

  // --- completion ---
  bool CheckComplete() override;
  void CheckStartAutoComplete() override;
  bool CanAutoPlay() const;
  int GetNumOfCardInAceStacks() const;
  void ShowCompleteDialog();

  // --- the race ---
  // A side's count of cards on the foundations; the first to 52 wins the race.
  void OnProgressChanged(bool mine, int value);
  void OnIWon();
  void OnTheyWon();
  void OnBotLeaveRoom();
  void OnInternetDisconnected();
  // The connection watch: a disconnection probe every 5 s until the race is decided.
  engine::Sequence CheckDisConnection();
  // Whether the game may be left for the home screen at once; false when the player is
  // asked first, and `callback` leaves on a yes.
  bool CheckGotoMenu(std::function<void()> callback);
  // A race is being played and no outcome has come yet.
  bool IsRaceRunning() const;

  // --- hints and the automatic player ---
  // The next useful move, as the hint shows it and the automatic player makes it.
  UsefulMove FindUsefulMove() const;
  bool Hint();
  void StartHowToWin();
  // The yes of StartHowToWin: the deal is played from its start by the game itself.
  void PlaySolution();
  // The replay waits while the solver looks for its line on a worker thread.
  bool SeekingSolution() const { return solutionPending_; }
  void BeginAutoPlay();
  engine::Sequence StartAutoPlayLoop();
  void AutoPlayNextStep();
  void PauseAutoPlay();
  void StopAutoPlay();
  void StartNewAutoRandomDeal();
  void NewAutoRandomDeal();
  void LogLastDeal(bool success);
  // The table as the solver sees it: every pile's cards and faces, and the draw mode.
  solver::Table SolverTable() const;

  // --- layout ---
  void CalculateCardSize();
  void InitScreenOrientation();
  void UpdateScreenOrientation();
  engine::Sequence ApplyChangeOrientation();
  void UpdateStackPosition(bool landscape);
  void UpdateCardsSize();
  float VerticalSpace() const override;
  float HorizontalSpace() const override;
  float ColumnFloor() const override;

  // --- the rest of the table's context ---
  float MoveSpeed() const override;
  float CardScale() const override { return cardScale; }
  bool IsBusy() const override;
  void StartPlaying() override;

  // --- the clock ---
  engine::Sequence UpdateTimerText();
  void StartTimer();  // starts UpdateTimerText, ending any clock still waiting

 private:
  float CanvasScale() const;
  engine::Vec2 CanvasSize() const;
  engine::Sequence DealSequence(std::vector<int> numbers);
  // Gives every pile this table as its context.
  void WireTable();
  // Makes one card of this table from the card template, under `parent`.
  Card& MakeCard(engine::Node* parent, engine::Vec3 at, int cardIndex);
  bool AnyCardBusy() const;
  // The screen has changed since the table was last laid out.
  bool LayoutPending() const;
  void CancelDrags();

  // The automatic player.
  // A replay of a deal the game's own player would lose follows the solver's winning line
  // when there is one; the search runs on `solutionWorker_` while the replay waits.
  void FindSolutionLine(const solver::Table& start);
  bool PlaySolutionStep();
  std::vector<solver::Move> solutionLine_;
  std::size_t solutionAt_ = 0;
  bool solutionPending_ = false;
  engine::Worker solutionWorker_;
  void BeginAutoPlayAfter(float delay);
  void CancelPendingAutoPlay();
  void EndAutoPlay();  // stops the loop and any start still to come; shows the play button
  void UpdateSolveButtons(bool playing);
  // A move or an undo was made since the saved game was last written.
  bool saveAtRest_ = false;
  void SaveAtRest();
  // Clears the table and the replay and deals what `makeDeal` gives.
  void DealAfresh(const std::function<std::vector<int>()>& makeDeal);
  engine::SequenceId autoPlaySequence_ = 0;
  engine::SequenceId pendingAutoPlay_ = 0;
  // Since the loop last turned the waste over: whether it did at all, and whether a card
  // moved after it.
  struct IdlePass {
    bool recycled = false;
    bool cardMoved = false;
  };
  IdlePass idlePass_;

  // The race.
  // Every outcome ends the race here: later outcomes, reports and probes are ignored.
  void FinishRace();
  // The player's progress is recounted after every move and undo.
  void UpdateMyProgress();
  // An outcome's question: yes stays to finish the deal, no goes home.
  void AskAfterRace(const std::string& message);
  engine::SequenceId raceWatch_ = 0;
  std::vector<engine::SequenceId> raceProbes_;

  engine::Vec2 laidOutCanvas_;  // the canvas size the table was last laid out for
  engine::SequenceId timerSequence_ = 0;
  engine::SequenceId layoutSequence_ = 0;
};

}  // namespace klondike
