/*
 * Builds the record of one known deal and, from its text, a list of damaged variants. A variant is
 * usually made by parsing the sound text, changing one thing and writing it out again, so the
 * reader meets a single fault in an otherwise good record. Each entry pairs the function that
 * makes the text with a fragment of the fault expected for it. The reader test and the game scene
 * test both run through the same list, so a new entry is tried in both.
 */
#include "tests/table/saved_game_cases.h"

#include <nlohmann/json.hpp>

#include "tests/table/table_fixture.h"

namespace klondike::testing {

// Piles go by number: 0 to 3 are the foundations, 4 to 10 the columns, 11 the stock and 12 the
// waste. Cards are stored bottom first.
SavedGameProgress DealtRecord() {
  SavedGameProgress record;
  record.move = 3;
  record.time = 75;
  record.score = 15;
  // All thirteen piles must exist before they are indexed below. The foundations and the waste
  // simply stay empty.
  record.savedStacks.resize(13);
  // Column c gets c + 1 cards, and only the last, where r == c, is face up. That uses 1 + 2 + ...
  // + 7 = 28 cards.
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r <= c; ++r) record.savedStacks[4 + c].cards.push_back({DealPos(c, r), r == c});
  // Positions 28 to 51 are the 24 cards left over. Pushed in rising order, they leave 51 on top.
  for (int p = 28; p < 52; ++p) record.savedStacks[11].cards.push_back({p, false});
  return record;
}

namespace {

using Json = nlohmann::ordered_json;

// Json is the ordered kind, so members keep their written order and only the edit changes the
// record.
std::string Edited(const std::function<void(Json&)>& edit) {
  Json j = Json::parse(DealtRecord().ToJson());
  edit(j);
  return j.dump();
}

// Nested(2) gives [[]], which is well-formed, so only the depth can be at fault.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

const std::vector<Damage>& DamagedRecords() {
  // The texts are functions, so the very long ones are built only when a test asks for them.
  // HugeTime is 2^32, which would become 0 if it were cut to 32 bits before the range check.
  // Oversized adds only spaces, which JSON allows after a value, so its length is the sole fault.
  static const std::vector<Damage> damage = {
      {"Empty", [] { return std::string(); }, "not JSON"},
      {"NotJson", [] { return std::string("saved game"); }, "not JSON"},
      {"CutShort", [] { return DealtRecord().ToJson().substr(0, 200); }, "not JSON"},
      {"TrailingText", [] { return DealtRecord().ToJson() + "}"; }, "not JSON"},
      {"AList", [] { return std::string("[1,2,3]"); }, "not an object"},
      {"NoMove", [] { return Edited([](Json& j) { j.erase("move"); }); }, "no \"move\""},
      {"TimeAsText", [] { return Edited([](Json& j) { j["time"] = "75"; }); }, "whole number"},
      {"ScoreAsFraction", [] { return Edited([](Json& j) { j["score"] = 1.5; }); }, "whole number"},
      {"NegativeMoves", [] { return Edited([](Json& j) { j["move"] = -1; }); }, "negative"},
      {"NegativeScore", [] { return Edited([](Json& j) { j["score"] = -40; }); }, "negative"},
      {"HugeTime", [] { return Edited([](Json& j) { j["time"] = 4294967296LL; }); }, "more than"},
      {"StacksNotAList", [] { return Edited([](Json& j) { j["savedStacks"] = 13; }); },
       "not a list"},
      {"TwelvePiles", [] { return Edited([](Json& j) { j["savedStacks"].erase(12); }); },
       "12 piles"},
      {"FourteenPiles",
       [] {
         // The added pile is empty, so the deck is still complete and only the number of piles is
         // wrong.
         return Edited([](Json& j) { j["savedStacks"].push_back(Json{{"cards", Json::array()}}); });
       },
       "14 piles"},
      {"PileWithoutCards",
       [] { return Edited([](Json& j) { j["savedStacks"][3].erase("cards"); }); }, "no \"cards\""},
      {"CardNotAnObject",
       [] { return Edited([](Json& j) { j["savedStacks"][4]["cards"][0] = 7; }); },
       "not an object"},
      {"IndexTooHigh",
       [] { return Edited([](Json& j) { j["savedStacks"][4]["cards"][0]["index"] = 52; }); },
       "more than 51"},
      {"IndexNegative",
       [] { return Edited([](Json& j) { j["savedStacks"][4]["cards"][0]["index"] = -1; }); },
       "negative"},
      {"ShownAsNumber",
       [] { return Edited([](Json& j) { j["savedStacks"][4]["cards"][0]["isShown"] = 1; }); },
       "true or false"},
      {"CardMissing",
       [] { return Edited([](Json& j) { j["savedStacks"][11]["cards"].erase(0); }); }, "51 cards"},
      {"CardTwice",
       [] { return Edited([](Json& j) { j["savedStacks"][11]["cards"][0]["index"] = 29; }); },
       "card 29 twice"},
      {"FoundationStartsWithATwo",
       [] {
         return Edited([](Json& j) {
           // The two of spades from the bottom of the second column.
           j["savedStacks"][0]["cards"].push_back(Json{{"index", 1}, {"isShown", true}});
           // Taking the card out of its column keeps the deck at 52 different cards. Otherwise the
           // record would also hold a card twice.
           j["savedStacks"][5]["cards"].erase(0);
         });
       },
       "out of suit and rank order"},
      {"AceOnTheWrongFoundation",
       [] {
         return Edited([](Json& j) {
           // Puts the ace of spades on the second foundation. It has to be copied before the next
           // line erases it from the first column.
           j["savedStacks"][1]["cards"].push_back(j["savedStacks"][4]["cards"][0]);
           j["savedStacks"][4]["cards"].erase(0);
         });
       },
       "out of suit and rank order"},
      {"StockCardFaceUp",
       [] { return Edited([](Json& j) { j["savedStacks"][11]["cards"][23]["isShown"] = true; }); },
       "stock card face up"},
      {"WasteCardFaceDown",
       [] {
         return Edited([](Json& j) {
           // Entry 23 is the top of the 24 stock cards and lies face down, a state it keeps when
           // it is moved to the waste.
           j["savedStacks"][12]["cards"].push_back(j["savedStacks"][11]["cards"][23]);
           j["savedStacks"][11]["cards"].erase(23);
         });
       },
       "waste card face down"},
      {"FaceDownOverFaceUp",
       [] {
         return Edited([](Json& j) {
           // The last column ends with its face-up card 27, so the face-down stock card lands on
           // top of a shown one.
           j["savedStacks"][10]["cards"].push_back(j["savedStacks"][11]["cards"][23]);
           j["savedStacks"][11]["cards"].erase(23);
         });
       },
       "face-down card above a face-up one"},
      {"NestedDeep", [] { return Nested(8000); }, "nested deeper"},
      {"NestedOneTooDeepInACard",
       [] {
         // A sound record is five levels deep: record, pile list, pile, card list, card. This
         // array makes a sixth. Unknown members are otherwise ignored, so the depth is the only
         // reason to refuse it.
         return Edited([](Json& j) { j["savedStacks"][4]["cards"][0]["extra"] = Json::array(); });
       },
       "nested deeper"},
      {"Oversized",
       [] { return DealtRecord().ToJson() + std::string(SavedGameProgress::kMaxTextSize, ' '); },
       "bytes long"},
  };
  return damage;
}

}  // namespace klondike::testing
