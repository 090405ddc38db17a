#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"

namespace klondike {

// The simulated competitor of a race. It plays in appearance only: once a second it tells
// the game controller how many cards it claims to have on its foundations, along a curve
// whose length follows the player's own recent winning times, and now and then it leaves
// the race early.
class BotManager : public engine::Behaviour {
 public:
  static engine::Handle<BotManager> instance;

  int totalTime = 0;  // seconds: the length of the progress curve
  bool botLeaveRoom = false;
  int timeLeave = 0;     // the second after whose report a leaving bot leaves
  int secondPeriod = 0;  // totalTime less the slow opening; picks the curve's exponent

  void OnCreated() override;
  // The race has been dealt: draws the pace and whether this bot leaves, and starts the
  // reports.
  void Begin();
  // The pace for the player's recent winning times.
  int GetTotalTime();
  // Cards gained `second` seconds after the slow opening, at most 52.
  int GetProgress(int second) const;
  // "player" and four digits.
  std::string GetBotName();

 private:
  engine::Sequence ReportProgress();
  engine::SequenceId reporting_ = 0;
};

}  // namespace klondike
