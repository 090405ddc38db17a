#pragma once

namespace klondike {

class Card;
class CardStack;

// The move the game would make next, in the one order of preference that the hint and
// the automatic player share: a card to a foundation, then a run or the waste's card to a
// column, then a draw, then a recycle. The pointers are good for the current frame only.
struct UsefulMove {
  enum class Kind { None, Card, Draw, Recycle };
  Kind kind = Kind::None;
  Card* card = nullptr;  // the lowest card of the run that moves; the stock's top for a draw
  CardStack* from = nullptr;
  CardStack* to = nullptr;
};

}  // namespace klondike
