#pragma once

// Saved games for the tests: the record of a known dealt table, and damaged records, each
// made from it, with a word of the reason the reader must give.

#include <functional>
#include <string>
#include <vector>

#include "table/saved_game_progress.h"

namespace klondike::testing {

// The table the deal 0, 1, ..., 51 leaves: columns of 1 to 7 cards, each with its top card
// face up, and the other 24 cards face down on the stock, 51 on top; 3 moves, 75 s, 15
// points.
SavedGameProgress DealtRecord();

struct Damage {
  const char* name;
  std::function<std::string()> text;
  const char* reason;
};
const std::vector<Damage>& DamagedRecords();

}  // namespace klondike::testing
