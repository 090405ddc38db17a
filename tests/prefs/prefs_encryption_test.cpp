/*
 * Checks how the preference store seals values, by looking at its files from outside. Tests save
 * through one Prefs in an inner scope, so that it is closed before the database or key file is
 * read or altered, and then open another on the same folder to see what survives. The two
 * parameterised suites take their damage as function pointers from a table: one alters sealed rows
 * or swaps the key, the other leaves a key file that cannot be used. Each test works in the
 * temporary folder of its own fixture.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "gtest/gtest.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::Prefs;
using prefs_test::LogCapture;
using prefs_test::QueryInt;
using prefs_test::ReadBytes;
using prefs_test::RunSql;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;
namespace fs = std::filesystem;

// The marker text inside is what the tests search for in the raw file and in the log, so it must
// not appear there for any other reason.
const std::string kSecret = "{\"stock\":[12,5,51],\"marker\":\"saved-game-secret\"}";

class PrefsEncryption : public testing::Test {
 protected:
  fs::path Database() const { return temp_.path() / "prefs.sqlite"; }
  fs::path KeyFile() const { return temp_.path() / "prefs.key"; }

  TempFolder temp_;
};

TEST_F(PrefsEncryption, SealedFileHidesValuesAndMigratesPlainRows) {
  // Long enough to spill into overflow pages, whose old content must not outlive the
  // migration in the file's free pages.
  const std::string marker = "plain-before-encryption-7731";
  // 28 + 6000 bytes, more than one 4096-byte page.
  const std::string plainFirst = marker + std::string(6000, 'p');
  {
    Prefs prefs(temp_.path());
    prefs.SetString("last_deal_pref", plainFirst);
    prefs.SetInt("best_time", 3600);
    ASSERT_TRUE(prefs.Save());
  }
  // Shows that the marker can be found while the row is plain; without this the later search for
  // its absence would prove nothing.
  ASSERT_NE(ReadBytes(Database()).find(marker), std::string::npos);
  EXPECT_FALSE(fs::exists(KeyFile())) << "the key is made on first need only";

  {
    Prefs prefs(temp_.path());
    // Turning encryption on counts as a change by itself, since the plain rows in the file must be
    // rewritten. The next Save seals them along with the new value.
    prefs.SetEncrypted(true);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    prefs.SetString("SavedGameProgressNew", kSecret);
    ASSERT_TRUE(prefs.Save());
  }
  const std::string file = ReadBytes(Database());
  EXPECT_EQ(file.find("saved-game-secret"), std::string::npos);
  EXPECT_EQ(file.find(marker), std::string::npos);
  // Covers best_time too, an integer that the text searches above cannot look for.
  EXPECT_EQ(QueryInt(Database(), "SELECT count(*) FROM prefs WHERE sealed = 0"), 0);

  struct stat info {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  // The mask includes the setuid, setgid and sticky bits, so the mode must be exactly read and
  // write for the owner.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_size, 32);

  // SetEncrypted is not called here: sealed rows must open from the key file alone, whatever the
  // setting for new writes.
  Prefs reopened(temp_.path());
  EXPECT_EQ(reopened.GetString("SavedGameProgressNew"), kSecret);
  EXPECT_EQ(reopened.GetString("last_deal_pref"), plainFirst);
  EXPECT_EQ(reopened.GetInt("best_time"), 3600);
}

void FlipCiphertextByte(const fs::path& database) {
  // Past the 24-byte nonce, inside the ciphertext.
  prefs_test::EditValue(database, "victim", [](std::string& value) { value.at(30) ^= 0x01; });
}
// 20 bytes are fewer than the 24-byte nonce, so not even the nonce is complete.
void Truncate(const fs::path& database) {
  prefs_test::EditValue(database, "victim", [](std::string& value) { value.resize(20); });
}
// The donor's value is properly sealed with the same key, so it can be rejected in the victim's
// row only if the seal is bound to the row's key name.
void CopyOtherKeysValue(const fs::path& database) {
  RunSql(database,
         "UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = 'donor') "
         "WHERE key = 'victim'");
}
// A sealed integer's 8 bytes would make a fine string, were the kind not bound in.
void ChangeKind(const fs::path& database) {
  RunSql(database, "UPDATE prefs SET kind = 1 WHERE key = 'best_score'");
}
void ReplaceKeyFile(const fs::path& database) {
  const fs::path key = database.parent_path() / "prefs.key";
  std::string other = ReadBytes(key);
  // XOR with a nonzero constant changes every byte and keeps the length, giving a well-formed key
  // that is simply the wrong one.
  for (char& byte : other) byte = static_cast<char>(byte ^ 0x5a);
  WriteBytes(key, other);
}

struct TamperCase {
  const char* name;
  void (*tamper)(const fs::path& database);
  // Key of the row expected to read as absent; KindChanged spoils best_score instead of the string
  // row.
  const char* victim;
  // False when the damage reaches every sealed row, as a changed key file does. Plain rows must
  // survive in either case.
  bool othersStillOpen;
};
// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const TamperCase& c, std::ostream* out) {
  *out << c.name;
}

class TamperedSeal : public testing::TestWithParam<TamperCase> {
 protected:
  TempFolder temp_;
};

// Whatever was done to a sealed row, it reads as absent, says so without the value, and is
// left in the file; the rows around it are unaffected.
TEST_P(TamperedSeal, ReadsAsAbsentAndIsLogged) {
  const fs::path database = temp_.path() / "prefs.sqlite";
  {
    Prefs prefs(temp_.path());
    prefs.SetEncrypted(true);
    prefs.SetString("victim", kSecret);
    prefs.SetString("donor", "donor-value");
    prefs.SetInt("best_score", 42);
    ASSERT_TRUE(prefs.Save());
    // Leaves a file with both sealed and plain rows. The earlier rows stay sealed, which is why
    // swapping the key still makes donor unreadable while plain_pref reads as 5.
    prefs.SetEncrypted(false);
    prefs.SetInt("plain_pref", 5);
    ASSERT_TRUE(prefs.Save());
  }
  GetParam().tamper(database);

  const std::string victim = GetParam().victim;
  // Must exist before the store is opened, so that warnings given while loading are caught.
  LogCapture log;
  Prefs prefs(temp_.path());
  EXPECT_FALSE(prefs.HasKey(victim));
  EXPECT_EQ(prefs.GetString(victim, "default"), "default");
  // Asked for as both string and integer, because a row with a changed kind must not come back
  // under either.
  EXPECT_EQ(prefs.GetInt(victim, -1), -1);
  EXPECT_TRUE(log.Warned("\"" + victim + "\"")) << log.warnings();
  EXPECT_EQ(log.warnings().find("saved-game-secret"), std::string::npos);
  const bool others = GetParam().othersStillOpen;
  EXPECT_EQ(prefs.GetString("donor"), others ? "donor-value" : "");
  if (victim != "best_score") {
    EXPECT_EQ(prefs.GetInt("best_score"), others ? 42 : 0);
  }
  EXPECT_EQ(prefs.GetInt("plain_pref"), 5);

  // An unrelated save must write its own change without deleting the row that could not be opened.
  prefs.SetInt("after", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM prefs WHERE key = '" + victim + "'"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tampering, TamperedSeal,
    testing::Values(TamperCase{"FlippedCiphertextByte", FlipCiphertextByte, "victim", true},
                    TamperCase{"Truncated", Truncate, "victim", true},
                    TamperCase{"CopiedFromAnotherKey", CopyOtherKeysValue, "victim", true},
                    TamperCase{"KindChanged", ChangeKind, "best_score", true},
                    TamperCase{"OtherKeyFile", ReplaceKeyFile, "victim", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenKeyCase {
  const char* name;
  void (*breakKey)(const fs::path& key);
  bool keptAside;  // the broken file is kept beside the new key
};
void PrintTo(const BrokenKeyCase& c, std::ostream* out) {
  *out << c.name;
}

// What a crash between making the key file and writing it leaves, and worse.
void EmptyKey(const fs::path& key) {
  WriteBytes(key, "");
}
void HalfKey(const fs::path& key) {
  // Half of the 32 bytes a key file holds.
  WriteBytes(key, std::string(16, 'k'));
}
void KeyIsAFolder(const fs::path& key) {
  fs::create_directory(key);
}
// Nothing to do, as the test has already removed the key by the time this is called.
void NoKey(const fs::path&) {}

std::vector<fs::path> KeptKeys(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The match at position 0 is a prefix test, and the trailing dot leaves out prefs.key itself.
    if (name.rfind("prefs.key.", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class BrokenKeyFile : public testing::TestWithParam<BrokenKeyCase> {
 protected:
  TempFolder temp_;
};

// A key file that can never be a key is kept aside and a new key made, so saving goes on;
// the values sealed with the lost key leave the file once, with one line, instead of being
// reported at every start. Nothing meant to be sealed is ever written in the clear.
TEST_P(BrokenKeyFile, IsReplacedAndTheValuesItSealedAreDroppedOnce) {
  const fs::path database = temp_.path() / "prefs.sqlite";
  const fs::path key = temp_.path() / "prefs.key";
  {
    Prefs prefs(temp_.path());
    prefs.SetEncrypted(true);
    prefs.SetString("victim", kSecret);
    prefs.SetInt("best_time", 95);
    ASSERT_TRUE(prefs.Save());
  }
  const std::string oldKey = ReadBytes(key);
  // Frees the path first, so that a case can put a file, a folder or nothing there.
  fs::remove(key);
  GetParam().breakKey(key);
  // Noted before the store opens, because the broken key is moved aside and replaced from then on.
  const bool keyWasFile = fs::is_regular_file(key);
  const std::string brokenKey = keyWasFile ? ReadBytes(key) : "";

  {
    LogCapture log;
    Prefs prefs(temp_.path());
    EXPECT_FALSE(prefs.HasKey("victim"));
    EXPECT_FALSE(prefs.HasKey("best_time"));
    // The two values are victim and best_time. They are reported as absent on loading, and dropped
    // from the file only by the Save below.
    EXPECT_TRUE(log.Warned("2 sealed values read as absent: the key file")) << log.warnings();
    prefs.SetEncrypted(true);
    prefs.SetString("new_secret", "new-secret-value");
    EXPECT_TRUE(prefs.Save()) << log.warnings();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(log.Warned("2 values sealed with the lost key are dropped")) << log.warnings();
    EXPECT_EQ(ReadBytes(database).find("new-secret-value"), std::string::npos);
  }
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  // Matters for the folder case, where a regular file must now stand in the folder's place.
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  EXPECT_NE(ReadBytes(key), oldKey);
  const auto kept = KeptKeys(temp_.path());
  // Has to stop the test on a mismatch, since kept[0] is read next.
  ASSERT_EQ(kept.size(), GetParam().keptAside ? 1u : 0u);
  if (GetParam().keptAside) {
    EXPECT_EQ(fs::is_regular_file(kept[0]), keyWasFile);
    if (keyWasFile) {
      EXPECT_EQ(ReadBytes(kept[0]), brokenKey);
    }
  }
  EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM prefs WHERE key IN ('victim', 'best_time')"),
            0);

  // A fresh capture: the loss was reported in the run before, so this start must be silent.
  LogCapture log;
  Prefs reopened(temp_.path());
  EXPECT_EQ(reopened.GetString("new_secret"), "new-secret-value");
  EXPECT_EQ(log.warnings(), "");
}

// The names from the table become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, BrokenKeyFile,
                         testing::Values(BrokenKeyCase{"Empty", EmptyKey, true},
                                         BrokenKeyCase{"HalfWritten", HalfKey, true},
                                         BrokenKeyCase{"NotAFile", KeyIsAFolder, true},
                                         BrokenKeyCase{"Missing", NoKey, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
