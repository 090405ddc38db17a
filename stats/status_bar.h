#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Node;
}

namespace klondike {

// The running figures of one game: time played, moves made and the score, each shown on
// its label. The score never goes below 0.
class StatusBar : public engine::Behaviour {
 public:
  engine::Handle<engine::Node> timeText;
  engine::Handle<engine::Node> moveText;
  engine::Handle<engine::Node> scoreText;
  int timeValue = 0;
  int moveValue = 0;
  int scoreValue = 0;
  // Seconds to the next one-point penalty. Only creation sets it, so a new game goes on
  // with the five-second cycle where the last one left it.
  int countDown = 5;

  void Init();
  void UpdateStatus();
  void SetStatus(int time, int move, int score);
  int GetTime() const { return timeValue; }
  int GetMove() const { return moveValue; }
  int GetScore() const { return scoreValue; }
  void PlusMove();
  void PlusScore(int score);
  void PlusTime();

  // Minutes and seconds, two digits each; whole hours are dropped (3725 s reads 02:05).
  static std::string FormatTime(int seconds);
};

}  // namespace klondike
