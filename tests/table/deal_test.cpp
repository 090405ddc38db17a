// Deals, the deal text and the record of the last deal, on a real preference store and
// small fixture deal lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <set>

#include "engine/core/log.h"
#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "table/deal_controller.h"

namespace klondike {
namespace {

TEST(CUtils, NumberListsAndTheirText) {
  EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{}, ' '), "");
  EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{7}, ' '), "7");
  EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{30, 45, 300}, '|'), "30|45|300");

  // Parsing is the inverse of building: the separator splits the text and each piece must be one
  // whole int. An empty text gives an empty list, not an error.
  EXPECT_EQ(CUtils::BuildListFromString<int>("1 2 3", ' '), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(CUtils::BuildListFromString<int>("", ' ').empty());
  EXPECT_EQ(CUtils::BuildListFromString<int>("\t7\r|+5| -2 ", '|'), (std::vector<int>{7, 5, -2}))
      << "white space around a number and a sign are allowed";
  // With a space as separator, a doubled, leading or trailing space leaves an empty piece, which
  // is an error just like a non-number. The last text is a plain number but does not fit a 32-bit
  // int.
  for (const char* bad : {"1  2", "1 2 ", " 1", "1 x", "3.5", "+", "99999999999"})
    EXPECT_THROW(CUtils::BuildListFromString<int>(bad, ' '), FormatError) << "'" << bad << "'";

  // Empty lines are dropped, so neither the blank line nor the final newline adds an entry.
  EXPECT_EQ(CUtils::SeparateLines("a\n\nb\n"), (std::vector<std::string>{"a", "b"}));
}

// A world with a store in a fresh folder and a resources root with fixture deal lists.
class Deals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps runs on the same machine from sharing a store or deal lists.
    folder_ = std::filesystem::temp_directory_path() /
              ("klondike-deals-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_ / "res" / "Deal");
    h.UsePrefs(folder_ / "prefs");
    h.world().resources().SetRoot(folder_ / "res");
    // The sink collects log lines in `logged` for Logged() to search. It captures `this`, so it
    // must not stay installed after the fixture is gone; TearDown puts the previous sink back.
    previousSink_ = engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink_);
    std::filesystem::remove_all(folder_);
  }
  // Replaces a list of the same name. The temporary stream closes at the end of the statement, so
  // the text is on disk before the next call reads it.
  void WriteList(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "res" / "Deal" / name) << text;
  }
  // The text of a complete deal that starts with card `shift` and wraps after 51: Identity(7) is 7
  // 8 ... 51 0 ... 6. For shifts 0 to 51 the first card tells which line a deal came from.
  static std::string Identity(int shift = 0) {
    std::vector<int> deal(52);
    for (int i = 0; i < 52; ++i) deal[i] = (i + shift) % 52;
    return CUtils::BuildStringFromCollection(deal, ' ');
  }
  engine::Prefs& prefs() { return h.world().prefs(); }
  engine::World& world() { return h.world(); }
  bool Logged(const std::string& part) const {
    for (auto& line : logged)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  engine::headless::Harness h;
  std::vector<std::string> logged;

 private:
  std::filesystem::path folder_;
  engine::Log::Sink previousSink_;
};

TEST_F(Deals, AFreshInstallationReadsTheDefaults) {
  EXPECT_TRUE(DealController::IsWinnableLastDeal(world()));
  EXPECT_FALSE(DealController::IsDraw3LastMode(world()));
  // Replaying with no record deals and records a random deal.
  const auto deal = DealController::GetLastDeal(world());
  EXPECT_TRUE(DealController::IsCompleteDeal(deal));
  // The flag read true by default above, so false here shows that the fallback recorded its own
  // deal as random.
  EXPECT_FALSE(DealController::IsWinnableLastDeal(world()));
  EXPECT_EQ(prefs().GetString("last_deal_pref"), CUtils::BuildStringFromCollection(deal, ' '));
}

TEST_F(Deals, ARandomDealIsAPermutationRecordedAsItsText) {
  for (bool draw3 : {false, true}) {
    const auto deal = DealController::CreateRandomDeal(world(), draw3);
    std::vector<int> sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(52);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    const std::string text = prefs().GetString("last_deal_pref");
    // 52 numbers need 51 separators; with no space at either end, the text parses back without an
    // empty piece.
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 51);
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs().GetInt("last_deal_winnable_pref", -1), 0);
    EXPECT_EQ(prefs().GetInt("last_deal_draw3_pref", -1), draw3 ? 1 : 0);
    EXPECT_EQ(DealController::IsDraw3LastMode(world()), draw3);
  }
}

TEST_F(Deals, TheWorldsSeedDecidesTheRandomDeals) {
  world().random().Seed(2024);
  const auto first = DealController::CreateRandomDeal(world(), false);
  const auto second = DealController::CreateRandomDeal(world(), false);
  EXPECT_NE(first, second);
  world().random().Seed(2024);
  EXPECT_EQ(DealController::CreateRandomDeal(world(), false), first);
  // The second deal must match too: seeding again restarts the whole sequence of deals, not just
  // the first.
  EXPECT_EQ(DealController::CreateRandomDeal(world(), false), second);
  world().random().Seed(2025);
  EXPECT_NE(DealController::CreateRandomDeal(world(), false), first);
}

TEST_F(Deals, WinnableDealsComeFromTheListOfTheDrawModeNeverItsLastLine) {
  // Three deals with mixed line endings and blank lines at the end. The blank lines do not count,
  // so Identity(2) is the last line.
  WriteList("draw1", Identity(0) + "\r\n" + Identity(1) + "\n" + Identity(2) + "\n\n");
  WriteList("draw3", "  " + Identity(7) + "  \n");
  std::set<int> firstCards;
  for (int i = 0; i < 60; ++i)
    firstCards.insert(DealController::CreateWinnableDeal(world(), false)[0]);
  EXPECT_EQ(firstCards, (std::set<int>{0, 1})) << "the last of three lines is never chosen";
  EXPECT_TRUE(DealController::IsWinnableLastDeal(world()));
  EXPECT_FALSE(DealController::IsDraw3LastMode(world()));

  EXPECT_EQ(DealController::CreateWinnableDeal(world(), true)[0], 7)
      << "a single line is always given";
  // The line in the list has spaces around it; the record is without them.
  EXPECT_EQ(prefs().GetString("last_deal_pref"), Identity(7)) << "recorded in the clean form";
  EXPECT_TRUE(DealController::IsDraw3LastMode(world()));
  EXPECT_EQ(DealController::GetLastDeal(world())[0], 7);
  EXPECT_EQ(prefs().GetString("last_deal_pref"), Identity(7)) << "a replay leaves the record";
}

TEST_F(Deals, ABadDealListFallsBackToARandomDealAndSaysSo) {
  struct Case {
    const char* what;
    const char* list;  // nullptr: no list at all
  };
  // Cutting at the last space drops card 51 and leaves 0 to 50. Adding 0 gives 52 numbers with 0
  // twice and 51 absent; adding 52 gives the right count with one index out of range. `doubled`
  // has all 52 cards but two spaces after the first, so it fails in parsing.
  const std::string shortLine = Identity().substr(0, Identity().rfind(' '));
  const std::string twice = Identity().substr(0, Identity().rfind(' ')) + " 0";
  const std::string outOfRange = shortLine + " 52";
  const std::string doubled = "0  " + Identity().substr(2);
  for (const Case& c :
       {Case{"missing", nullptr}, Case{"empty", " \n\n "}, Case{"malformed", doubled.c_str()},
        Case{"51 cards", shortLine.c_str()}, Case{"a card twice", twice.c_str()},
        Case{"an index past 51", outOfRange.c_str()}}) {
    // Removes the list of the previous case, so that the case without a list finds none. Removing
    // a file that is not there is no error.
    std::filesystem::remove(std::filesystem::path(world().resources().root()) / "Deal" / "draw1");
    if (c.list) WriteList("draw1", c.list);
    // Without this, a message from an earlier case would satisfy the check below.
    logged.clear();
    const auto deal = DealController::CreateWinnableDeal(world(), false);
    EXPECT_TRUE(DealController::IsCompleteDeal(deal)) << c.what;
    EXPECT_FALSE(DealController::IsWinnableLastDeal(world())) << c.what << ": recorded as random";
    EXPECT_TRUE(Logged("random deal")) << c.what;
  }
}

TEST_F(Deals, HardDealsComeFromTheHardListsOrElseFromTheWinnableOnes) {
  // In a list of two lines the last is never chosen, so the first line is the sure result and the
  // first card can be checked exactly: 1, 3 or 11.
  WriteList("draw1", Identity(1) + "\n" + Identity(2) + "\n");
  WriteList("draw3", Identity(3) + "\n" + Identity(4) + "\n");
  WriteList("hard1", Identity(11) + "\n" + Identity(12) + "\n");
  for (bool draw3 : {false, true}) {
    // With one-card draws the deal comes from hard1 (11). There is no hard3, so with three-card
    // draws it comes from draw3 (3), and it is still recorded as winnable.
    EXPECT_EQ(DealController::CreateHardDeal(world(), draw3)[0], draw3 ? 3 : 11);
    EXPECT_TRUE(DealController::IsWinnableLastDeal(world()));
    EXPECT_EQ(DealController::IsDraw3LastMode(world()), draw3);
  }
  EXPECT_TRUE(Logged("no deal list Deal/hard3")) << "the missing list is named";
  // The damaged line is the one that would be chosen. The good line after it is not tried; the
  // deal comes from draw1, whose first line starts with 1.
  WriteList("hard1", "not a deal\n" + Identity(12) + "\n");
  EXPECT_EQ(DealController::CreateHardDeal(world(), false)[0], 1) << "a damaged line";
}

TEST_F(Deals, ADamagedLastDealFallsBackToARandomDealAndSaysSo) {
  const std::string shortText = Identity().substr(0, Identity().rfind(' '));
  // In turn: a piece that is no number, 51 cards, 52 cards with 5 twice and 51 absent, and an
  // empty piece between two spaces.
  for (const std::string& stored :
       {std::string("12 x 3"), shortText, shortText + " 5", std::string("1  2")}) {
    prefs().SetString("last_deal_pref", stored);
    // Set again for each text, because the fallback of the previous round cleared it; false below
    // is then the work of this round.
    prefs().SetInt("last_deal_winnable_pref", 1);
    logged.clear();
    const auto deal = DealController::GetLastDeal(world());
    EXPECT_TRUE(DealController::IsCompleteDeal(deal)) << stored;
    EXPECT_FALSE(DealController::IsWinnableLastDeal(world())) << stored;
    EXPECT_TRUE(Logged("last deal")) << stored;
  }
  prefs().SetString("last_deal_pref", "");
  EXPECT_TRUE(DealController::IsCompleteDeal(DealController::GetLastDeal(world())))
      << "an empty record deals a random deal";
}

TEST_F(Deals, TheSolutionLogLineCarriesTheLastDeal) {
  // The log call is given no deal: it takes the text from the record, and its flag picks the word
  // in front.
  prefs().SetString("last_deal_pref", Identity(3));
  DealController::LogWinnableDeal(world(), true);
  DealController::LogWinnableDeal(world(), false);
  // Guards the index below, which would wrap around with fewer than two lines. Counting from the
  // end allows for other lines logged earlier.
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(logged[logged.size() - 2], "SUCCESS: " + Identity(3));
  EXPECT_EQ(logged.back(), "FAIL: " + Identity(3));
}

}  // namespace
}  // namespace klondike
