/*
 * Counts seconds in a sequence that redraws the label, waits a second and adds one, until Stop
 * clears the flag it loops on; Run resumes from the value reached.
 */
#include "race/clock_text_rise.h"

#include <cstdio>

#include "framework/cutils.h"
#include "stats/status_bar.h"

namespace klondike {

void ClockTextRise::OnStart() {
  UpdateText();
  if (runOnStart) Run();
}

void ClockTextRise::Run() {
  isRunning = true;
  // One count at a time: a second Run must not make the clock go twice as fast.
  if (counting_) StopSequence(counting_);
  counting_ = StartSequence(Count());
}

void ClockTextRise::Stop() {
  // The count ends itself when its wait is over and it sees the flag.
  isRunning = false;
}

engine::Sequence ClockTextRise::Count() {
  while (isRunning) {
    UpdateText();
    co_await engine::Wait(1);
    ++timeValue;
  }
}

std::string ClockTextRise::FormatText() const {
  if (!showHour || !showMinute) return StatusBar::FormatTime(timeValue);
  const int seconds = timeValue < 0 ? 0 : timeValue;
  char text[16];
  // Hours wrap after a day: 90061 s is 25 h 1 min 1 s and reads 01:01:01. Each field thus stays at
  // two digits, which fits the buffer.
  if (showSecond)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60,
                  seconds % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60);
  return text;
}

void ClockTextRise::UpdateText() {
  CExtension::SetText(&node(), FormatText());
}

}  // namespace klondike
