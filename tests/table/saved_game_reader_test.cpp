// The saved game's text on its own: written in the stored form, read back whole, and every
// kind of damage refused with its reason before it can reach a table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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

}  // namespace
}  // namespace klondike::testing
