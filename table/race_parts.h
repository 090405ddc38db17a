#pragma once

#include "engine/core/behaviour.h"
#include "framework/result_dialog.h"

namespace klondike {

// The pieces of a race that the game controller drives. The race layer makes them (the
// race bar, the race clock and the result dialog of a won race) and the scene hands them
// to the controller, so the table knows them only by these faces.

// The two progress bars, each the number of cards its side has on the foundations.
class RaceBar : public engine::Behaviour {
 public:
  virtual int MyProgress() const = 0;
  virtual void SetMyProgress(int value) = 0;
  virtual int TheirProgress() const = 0;
  virtual void SetTheirProgress(int value) = 0;
};

// The clock that counts the seconds of a race.
class RaceClock : public engine::Behaviour {
 public:
  virtual void Run() = 0;
  virtual void Stop() = 0;
  virtual int TimeValue() const = 0;  // elapsed seconds
};

// The dialog of a race the player has won, with the races won and lost so far.
class RaceResultDialog : public ResultDialog {
 public:
  virtual void SetInfo(int winValue, int loseValue) = 0;
};

}  // namespace klondike
