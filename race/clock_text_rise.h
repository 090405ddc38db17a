#pragma once

#include <string>

#include "engine/core/sequence.h"
#include "table/race_parts.h"

namespace klondike {

// A label on its own node that counts seconds up while it runs: the race clock.
class ClockTextRise : public RaceClock {
 public:
  bool runOnStart = false;
  int timeValue = 0;  // elapsed seconds
  bool showHour = false;
  bool showMinute = true;
  bool showSecond = true;
  bool isRunning = false;

  void OnStart() override;
  void Run() override;
  void Stop() override;
  int TimeValue() const override { return timeValue; }
  void UpdateText();
  // The elapsed time as the clock shows it: hours, minutes and seconds with hours on, or
  // else minutes and seconds with whole hours dropped.
  std::string FormatText() const;

 private:
  engine::Sequence Count();
  engine::SequenceId counting_ = 0;
};

}  // namespace klondike
