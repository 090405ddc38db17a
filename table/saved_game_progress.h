#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefs;
}

namespace klondike {

// One card of a saved pile.
struct SavedCard {
  int index = 0;
  bool isShown = false;
  friend bool operator==(const SavedCard&, const SavedCard&) = default;
};

// One saved pile, its cards bottom first.
struct SaveStack {
  std::vector<SavedCard> cards;
  friend bool operator==(const SaveStack&, const SaveStack&) = default;
};

struct SavedGameReading;

// The unfinished game as it is kept between runs: the status bar's figures and the
// thirteen piles in pile-number order, stored as one compact JSON text.
class SavedGameProgress {
 public:
  static inline const std::string SAVE_KEY = "SavedGameProgressNew";
  // A whole table takes under 2 KB; anything far larger was not written by the game.
  static constexpr std::size_t kMaxTextSize = 16 * 1024;
  // The record's own nesting: the record, its pile list, a pile, its card list, a card.
  static constexpr int kMaxDepth = 5;

  int move = 0;
  int time = 0;
  int score = 0;
  std::vector<SaveStack> savedStacks;

  // The stored record; none when there is none, or when it is damaged (logged once).
  static std::optional<SavedGameProgress> LoadGame(const engine::Prefs& prefs);
  static void SaveGame(engine::Prefs& prefs, const SavedGameProgress& progress);

  // No pile holds a card.
  bool IsEmpty() const;
  int CardCount() const;

  // The stored text: members in the order move, time, score, savedStacks; no white space.
  std::string ToJson() const;
  // Reads a stored text without trusting it: the record, or what is wrong with it.
  static SavedGameReading FromJson(std::string_view text);
  // What makes this record a table the piles could not hold ("" when it is sound): the
  // 52 cards once each, foundations in suit and rank order from the ace, the stock face
  // down, the waste face up, no column card face down above a face-up one. An empty
  // record has no fault: it is simply empty.
  std::string TableFault() const;

  friend bool operator==(const SavedGameProgress&, const SavedGameProgress&) = default;
};

struct SavedGameReading {
  std::optional<SavedGameProgress> progress;
  std::string fault;  // why there is no record
};

}  // namespace klondike
