// The saved game's text: written compact with its members in a fixed order, and read back
// without trusting it. Only the JSON library is used here, so the reader can be run on any
// text by itself.
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "table/pile_ids.h"
#include "table/saved_game_progress.h"

namespace klondike {
namespace {

using Json = nlohmann::ordered_json;

// Follows the nesting while the library tokenizes the text, before any value is built:
// building and freeing a value recurse once per level, so a deep text must never reach them.
class DepthCheck final : public nlohmann::json_sax<Json> {
 public:
  bool tooDeep = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Enter() {
    if (++depth_ > SavedGameProgress::kMaxDepth) tooDeep = true;
    return !tooDeep;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

// Reads the members of a parsed record, keeping the first thing found wrong.
class RecordReader {
 public:
  std::string fault;

  bool Fail(std::string why) {
    if (fault.empty()) fault = std::move(why);
    return false;
  }

  const Json* Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) {
      Fail(std::string("no \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }

  // A whole number from 0 to `most`, or the reason it is not, naming it `what`.
  bool Whole(const Json& value, const std::string& what, std::uint64_t most, int& out) {
    if (!value.is_number_integer()) return Fail(what + " is not a whole number");
    // The library reads every number without a minus sign as unsigned.
    if (!value.is_number_unsigned()) return Fail(what + " is negative");
    const auto n = value.get<std::uint64_t>();
    if (n > most) return Fail(what + " is " + value.dump() + ", more than " + std::to_string(most));
    out = static_cast<int>(n);
    return true;
  }

  // A counter of the status bar.
  bool Counter(const Json& record, const char* name, int& out) {
    const Json* value = Member(record, name);
    return value && Whole(*value, std::string("\"") + name + "\"", INT_MAX, out);
  }

  bool Card(const Json& value, SavedCard& out) {
    if (!value.is_object()) return Fail("a card is not an object");
    const Json* index = Member(value, "index");
    const Json* shown = Member(value, "isShown");
    if (!index || !shown || !Whole(*index, "a card index", 51, out.index)) return false;
    if (!shown->is_boolean()) return Fail("a card's \"isShown\" is not true or false");
    out.isShown = shown->get<bool>();
    return true;
  }

  bool Stack(const Json& value, SaveStack& out) {
    if (!value.is_object()) return Fail("a pile is not an object");
    const Json* cards = Member(value, "cards");
    if (!cards) return false;
    if (!cards->is_array()) return Fail("a pile's \"cards\" is not a list");
    for (const Json& c : *cards) {
      SavedCard card;
      if (!Card(c, card)) return false;
      out.cards.push_back(card);
    }
    return true;
  }

  bool Record(const Json& record, SavedGameProgress& out) {
    if (!record.is_object()) return Fail("the record is not an object");
    if (!Counter(record, "move", out.move) || !Counter(record, "time", out.time) ||
        !Counter(record, "score", out.score))
      return false;
    const Json* stacks = Member(record, "savedStacks");
    if (!stacks) return false;
    if (!stacks->is_array()) return Fail("\"savedStacks\" is not a list");
    if (stacks->size() != piles::kCount)
      return Fail("\"savedStacks\" holds " + std::to_string(stacks->size()) + " piles, not " +
                  std::to_string(piles::kCount));
    for (const Json& s : *stacks) {
      SaveStack stack;
      if (!Stack(s, stack)) return false;
      out.savedStacks.push_back(std::move(stack));
    }
    return true;
  }
};

}  // namespace

std::string SavedGameProgress::ToJson() const {
  Json record;
  record["move"] = move;
  record["time"] = time;
  record["score"] = score;
  Json stacks = Json::array();
  for (const SaveStack& stack : savedStacks) {
    Json cards = Json::array();
    for (const SavedCard& card : stack.cards)
      cards.push_back(Json{{"index", card.index}, {"isShown", card.isShown}});
    stacks.push_back(Json{{"cards", std::move(cards)}});
  }
  record["savedStacks"] = std::move(stacks);
  return record.dump();
}

SavedGameReading SavedGameProgress::FromJson(std::string_view text) {
  SavedGameReading reading;
  if (text.size() > kMaxTextSize) {
    reading.fault = "the text is " + std::to_string(text.size()) + " bytes long";
    return reading;
  }
  DepthCheck depth;
  if (!Json::sax_parse(text, &depth)) {
    reading.fault = depth.tooDeep ? "nested deeper than a saved game" : "not JSON";
    return reading;
  }
  const Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    reading.fault = "not JSON";
    return reading;
  }
  RecordReader reader;
  SavedGameProgress progress;
  if (!reader.Record(parsed, progress)) {
    reading.fault = reader.fault;
    return reading;
  }
  if (std::string fault = progress.TableFault(); !fault.empty()) {
    reading.fault = std::move(fault);
    return reading;
  }
  reading.progress = std::move(progress);
  return reading;
}

}  // namespace klondike
