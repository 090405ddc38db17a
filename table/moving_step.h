#pragma once

namespace klondike {

// One recorded move, as the undo history keeps it.
struct MovingStep {
  int fromStackIndex = 0;
  int toStackIndex = 0;
  int nCard = 0;
  // The move emptied the face-up part of a column and so turned the card under it face
  // up; undo turns that card face down again.
  bool showTopCard = false;

  MovingStep() = default;
  MovingStep(int from, int to, int n, bool showTop)
      : fromStackIndex(from), toStackIndex(to), nCard(n), showTopCard(showTop) {}
  friend bool operator==(const MovingStep&, const MovingStep&) = default;
};

}  // namespace klondike
