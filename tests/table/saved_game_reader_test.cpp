// The saved game's text on its own: written in the stored form, read back whole, and every
// kind of damage refused with its reason before it can reach a table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "tests/table/saved_game_cases.h"

namespace klondike::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(SavedGameText, ReadsBackWhatItWrites) {
  SavedGameProgress record = DealtRecord();
  // Some of everything: the ace on its foundation, an empty column, a fanned waste.
  record.savedStacks[4].cards.clear();
  record.savedStacks[0].cards = {{0, true}};
  auto& stock = record.savedStacks[11].cards;
  stock.resize(stock.size() - 4);
  record.savedStacks[12].cards = {{51, true}, {50, true}, {49, true}, {48, true}};
  const SavedGameReading reading = SavedGameProgress::FromJson(record.ToJson());
  ASSERT_TRUE(reading.progress) << reading.fault;
  EXPECT_EQ(*reading.progress, record);
}

TEST(SavedGameText, AnEmptyTableIsReadAsEmptyNotAsDamage) {
  SavedGameProgress empty;
  empty.savedStacks.resize(13);
  const SavedGameReading reading = SavedGameProgress::FromJson(empty.ToJson());
  ASSERT_TRUE(reading.progress) << reading.fault;
  EXPECT_TRUE(reading.progress->IsEmpty());
}

TEST(SavedGameText, MembersItDoesNotKnowAreLeftAlone) {
  Json j = Json::parse(DealtRecord().ToJson());
  j["later"] = "something a newer game wrote";
  j["savedStacks"][4]["note"] = 1;
  EXPECT_TRUE(SavedGameProgress::FromJson(j.dump()).progress);
}

class DamagedSavedGame : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSavedGame, IsRefusedWithItsReason) {
  const SavedGameReading reading = SavedGameProgress::FromJson(GetParam().text());
  EXPECT_FALSE(reading.progress);
  EXPECT_NE(reading.fault.find(GetParam().reason), std::string::npos) << reading.fault;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSavedGame, ::testing::ValuesIn(DamagedRecords()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGameText, AnyDamageToTheTextGivesASoundRecordOrARefusal) {
  // Bytes flipped, dropped, doubled or swapped for JSON's own characters, many times over:
  // whatever comes back is a record the table can hold, or nothing with a reason.
  const std::string sound = DealtRecord().ToJson();
  const std::string tokens = "{}[],:\"-0123456789.eE truefalsnul";
  std::mt19937 random(11);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = sound;
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !text.empty(); --edits) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = tokens[random() % tokens.size()];
          break;
        case 1:
          text.erase(at, 1 + random() % 8);
          break;
        default:
          text.insert(at, text.substr(at, 1 + random() % 40));
          break;
      }
    }
    const SavedGameReading reading = SavedGameProgress::FromJson(text);
    if (!reading.progress) {
      EXPECT_FALSE(reading.fault.empty()) << text;
      ++refused;
      continue;
    }
    EXPECT_EQ(reading.progress->TableFault(), "") << text;
    EXPECT_EQ(reading.progress->savedStacks.size(), 13u) << text;
  }
  EXPECT_GT(refused, 2000) << "the edits hardly ever leave a sound record";
}

}  // namespace
}  // namespace klondike::testing
