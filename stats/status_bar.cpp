/*
 * Holds the figures of the running game and rewrites all three labels after every change. Each
 * PlusTime call counts as one second and also drives the score penalty.
 */
#include "stats/status_bar.h"

#include <cstdio>

#include "framework/cutils.h"

namespace klondike {

std::string StatusBar::FormatTime(int seconds) {
  // A negative time would give negative remainders and a minus sign in the text.
  if (seconds < 0) seconds = 0;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  return text;
}

void StatusBar::Init() {
  timeValue = 0;
  moveValue = 0;
  scoreValue = 0;
  UpdateStatus();
}

void StatusBar::UpdateStatus() {
  CExtension::SetText(timeText.Get(), FormatTime(timeValue));
  CExtension::SetText(moveText.Get(), std::to_string(moveValue));
  CExtension::SetText(scoreText.Get(), std::to_string(scoreValue));
}

void StatusBar::SetStatus(int time, int move, int score) {
  timeValue = time;
  moveValue = move;
  scoreValue = score;
  UpdateStatus();
}

void StatusBar::PlusMove() {
  ++moveValue;
  UpdateStatus();
}

void StatusBar::PlusScore(int score) {
  scoreValue += score;
  // A score of 3 with -5 added ends at 0.
  if (scoreValue < 0) scoreValue = 0;
  UpdateStatus();
}

void StatusBar::PlusTime() {
  ++timeValue;
  // From 5, the fifth call reaches 0, takes one point and starts the cycle again.
  if (--countDown == 0) {
    countDown = 5;
    if (scoreValue >= 1) --scoreValue;
  }
  UpdateStatus();
}

}  // namespace klondike
