/*
 * Writes values through one Prefs store, then opens further stores on the same folder, so that
 * what is compared has passed through prefs.sqlite and not just through memory. A change stays in
 * the store that made it until Save, and the tests check both sides of that step. Stores that must
 * not overlap live in inner blocks, which close one before the next opens. The last group needs no
 * file: it sets environment variables for the length of a test and checks which folder a game's
 * name leads to.
 */
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/prefs.h"
#include "gtest/gtest.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::Prefs;
using prefs_test::LogCapture;
using prefs_test::QueryInt;
using prefs_test::TempFolder;

struct StoredValue {
  std::string key;
  std::variant<int, std::string> value;
};

// The keys must stay distinct, and none may be "changes_type" or "never_set", which the round trip
// uses for checks of its own. "bytes" passes its length of 5 because a string built from the bare
// literal would end at the embedded zero byte and hold only "a".
const StoredValue kValues[] = {
    {"sound_enabled", 1},
    {"rate_game", 0},
    {"leaderboard_score", -17},
    {"int_max", INT_MAX},
    {"int_min", INT_MIN},
    {"win_times", std::string("30|41|29")},
    {"empty_string", std::string()},
    {"bytes", std::string("a\0b\xff\n", 5)},
    {"unicode", std::string("Kl\xc3\xb6ndike \xe2\x99\xa0")},
    {"long", std::string(100000, 'x')},
    {"it's'; DROP TABLE prefs; --", std::string("quoted key")},
    {"", std::string("empty key")},
};

// The type held by the variant picks the setter, so a row is written as a number or as text and
// the reader can check that it comes back as the same.
void Write(Prefs& prefs, const StoredValue& stored) {
  if (const int* number = std::get_if<int>(&stored.value)) {
    prefs.SetInt(stored.key, *number);
  } else {
    prefs.SetString(stored.key, std::get<std::string>(stored.value));
  }
}

class PrefsRoundTrip : public testing::TestWithParam<bool> {
 protected:
  TempFolder temp_;
};

// Plain and sealed rows come back with their type; a reader in either mode opens both.
TEST_P(PrefsRoundTrip, ReopenKeepsValuesAndTypes) {
  const bool encrypted = GetParam();
  // Declared ahead of all the stores, so the check at the end covers writing and reading alike:
  // asking for a missing key or for the wrong type must not log a warning.
  LogCapture log;
  {
    Prefs prefs(temp_.path());
    prefs.SetEncrypted(encrypted);
    // Saved first as a number and then as a string, so the second save has to replace a row of
    // another type. Readers must then get "three", and only the fallback when they ask for a
    // number.
    prefs.SetInt("changes_type", 3);
    ASSERT_TRUE(prefs.Save());
    prefs.SetString("changes_type", "three");
    for (const StoredValue& stored : kValues) Write(prefs, stored);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
  for (bool readerEncrypted : {false, true}) {
    Prefs reopened(temp_.path());
    // Of the four pairings of writer and reader, only a plain file under an encrypted reader ends
    // with unsaved changes, though no value was set: its rows still have to be sealed.
    reopened.SetEncrypted(readerEncrypted);
    for (const StoredValue& stored : kValues) {
      SCOPED_TRACE(stored.key);
      EXPECT_TRUE(reopened.HasKey(stored.key));
      if (const int* number = std::get_if<int>(&stored.value)) {
        // No stored number is 99 and no stored string is "fallback", so a fallback can't pass for
        // a value that was read. Asking for the other type must give the fallback, not a converted
        // value.
        EXPECT_EQ(reopened.GetInt(stored.key, 99), *number);
        EXPECT_EQ(reopened.GetString(stored.key, "fallback"), "fallback");
      } else {
        EXPECT_EQ(reopened.GetString(stored.key, "fallback"), std::get<std::string>(stored.value));
        EXPECT_EQ(reopened.GetInt(stored.key, 99), 99);
      }
    }
    EXPECT_EQ(reopened.GetString("changes_type"), "three");
    EXPECT_EQ(reopened.GetInt("changes_type", -1), -1);
    EXPECT_FALSE(reopened.HasKey("never_set"));
    EXPECT_EQ(reopened.GetInt("never_set", 5), 5);
    EXPECT_EQ(reopened.GetString("never_set", "none"), "none");
    // Rows already sealed need no rewriting when a reader switches to encrypted mode.
    EXPECT_EQ(reopened.HasUnsavedChanges(), readerEncrypted && !encrypted);
  }
  EXPECT_EQ(log.warnings(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsRoundTrip, testing::Bool(),
                         [](const auto& info) { return info.param ? "Sealed" : "Plain"; });

class PrefsStore : public testing::Test {
 protected:
  TempFolder temp_;
};

TEST_F(PrefsStore, ChangesReachTheFileOnlyOnSave) {
  Prefs prefs(temp_.path());
  prefs.SetInt("best_score", 120);
  prefs.SetString("win_times", "30|40");
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_EQ(prefs.GetInt("best_score"), 120);
  {
    // A second store on the folder shows what the file holds while the first store is still open
    // with its changes pending.
    Prefs other(temp_.path());
    EXPECT_FALSE(other.HasKey("best_score"));
    EXPECT_FALSE(other.HasKey("win_times"));
  }
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  {
    Prefs other(temp_.path());
    EXPECT_EQ(other.GetInt("best_score"), 120);
    EXPECT_EQ(other.GetString("win_times"), "30|40");
  }

  prefs.SetInt("best_score", 90);
  prefs.DeleteKey("win_times");
  {
    // The file must still give 120 and the old win_times here: an overwrite and a deletion wait
    // for Save just as new values do.
    Prefs other(temp_.path());
    EXPECT_EQ(other.GetInt("best_score"), 120);
    EXPECT_TRUE(other.HasKey("win_times"));
  }
  ASSERT_TRUE(prefs.Save());
  Prefs other(temp_.path());
  EXPECT_EQ(other.GetInt("best_score"), 90);
  EXPECT_FALSE(other.HasKey("win_times"));

  // Writing what is already there is no change.
  other.SetInt("best_score", 90);
  EXPECT_FALSE(other.HasUnsavedChanges());
}

// The file goes from three rows to two, then to one, with each step made by a newly opened store,
// so a deletion has to work on rows that were loaded and not only on those just set.
TEST_F(PrefsStore, DeleteAndDeleteAllSurviveReopen) {
  const auto database = temp_.path() / "prefs.sqlite";
  {
    Prefs prefs(temp_.path());
    prefs.SetInt("front_pref", 2);
    prefs.SetString("last_deal_pref", "1 2 3");
    prefs.SetInt("back_pref", 1);
    ASSERT_TRUE(prefs.Save());
  }
  {
    Prefs prefs(temp_.path());
    prefs.DeleteKey("front_pref");
    EXPECT_FALSE(prefs.HasKey("front_pref"));
    ASSERT_TRUE(prefs.Save());
  }
  {
    Prefs prefs(temp_.path());
    EXPECT_FALSE(prefs.HasKey("front_pref"));
    EXPECT_EQ(prefs.GetString("last_deal_pref"), "1 2 3");
    EXPECT_EQ(prefs.GetInt("back_pref"), 1);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("last_deal_pref"));
    // Set after DeleteAll but before the Save, so one save carries both: the old rows must go and
    // this later value must stay.
    prefs.SetInt("draw_mode", 1);
    ASSERT_TRUE(prefs.Save());
  }
  Prefs prefs(temp_.path());
  EXPECT_FALSE(prefs.HasKey("last_deal_pref"));
  EXPECT_FALSE(prefs.HasKey("back_pref"));
  EXPECT_EQ(prefs.GetInt("draw_mode"), 1);
  // Counts the rows in the table itself, which would reveal a deleted row left in the file even if
  // the store no longer reported its key.
  EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM prefs"), 1);
}

// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied before the change, since the pointer
  // from getenv may not survive a setenv. The name is kept as a pointer, so it must outlive this
  // object, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which the destructor must tell apart from one set
  // to an empty string.
  std::optional<std::string> old_;
};

struct FolderCase {
  const char* name;
  const char* dataHome;
  const char* home;
  const char* game;
  const char* expected;
};
void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

class PrefsDefaultFolder : public testing::TestWithParam<FolderCase> {};

// Both guards must be alive during the call. The result is compared as a string because path
// equality would overlook a doubled slash, the very thing the data home ending in a slash could
// cause.
TEST_P(PrefsDefaultFolder, FollowsThePrefPathConvention) {
  const FolderCase& c = GetParam();
  ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(Prefs::DefaultFolder(c.game).string(), c.expected);
}

// An absolute data home wins over the home folder. A relative one is passed over as if it were
// missing: "data" with /home/ann leads to /home/ann/.local/share/Klondike/.
INSTANTIATE_TEST_SUITE_P(Environments, PrefsDefaultFolder,
                         testing::Values(FolderCase{"DataHome", "/srv/data", "/home/ann",
                                                    "Klondike", "/srv/data/Klondike/"},
                                         FolderCase{"DataHomeWithSlash", "/srv/data/", "/home/ann",
                                                    "Klondike", "/srv/data/Klondike/"},
                                         FolderCase{"RelativeDataHome", "data", "/home/ann",
                                                    "Klondike", "/home/ann/.local/share/Klondike/"},
                                         FolderCase{"EmptyDataHome", "", "/home/ann", "Klondike",
                                                    "/home/ann/.local/share/Klondike/"},
                                         FolderCase{"NoDataHome", nullptr, "/home/ann", "Klondike",
                                                    "/home/ann/.local/share/Klondike/"},
                                         FolderCase{"TheProgramsName", nullptr, "/home/ann",
                                                    "Other Game",
                                                    "/home/ann/.local/share/Other Game/"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
