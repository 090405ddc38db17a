#include <sys/stat.h>

#include <string>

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
  const std::string plainFirst = marker + std::string(6000, 'p');
  {
    Prefs prefs(temp_.path());
    prefs.SetString("last_deal_pref", plainFirst);
    prefs.SetInt("best_time", 3600);
    ASSERT_TRUE(prefs.Save());
  }
  ASSERT_NE(ReadBytes(Database()).find(marker), std::string::npos);
  EXPECT_FALSE(fs::exists(KeyFile())) << "the key is made on first need only";

  {
    Prefs prefs(temp_.path());
    prefs.SetEncrypted(true);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    prefs.SetString("SavedGameProgressNew", kSecret);
    ASSERT_TRUE(prefs.Save());
  }
  const std::string file = ReadBytes(Database());
  EXPECT_EQ(file.find("saved-game-secret"), std::string::npos);
  EXPECT_EQ(file.find(marker), std::string::npos);
  EXPECT_EQ(QueryInt(Database(), "SELECT count(*) FROM prefs WHERE sealed = 0"), 0);

  struct stat info {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_size, 32);

  Prefs reopened(temp_.path());
  EXPECT_EQ(reopened.GetString("SavedGameProgressNew"), kSecret);
  EXPECT_EQ(reopened.GetString("last_deal_pref"), plainFirst);
  EXPECT_EQ(reopened.GetInt("best_time"), 3600);
}

void FlipCiphertextByte(const fs::path& database) {
  // Past the 24-byte nonce, inside the ciphertext.
  prefs_test::EditValue(database, "victim", [](std::string& value) { value.at(30) ^= 0x01; });
}
void Truncate(const fs::path& database) {
  prefs_test::EditValue(database, "victim", [](std::string& value) { value.resize(20); });
}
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
  for (char& byte : other) byte = static_cast<char>(byte ^ 0x5a);
  WriteBytes(key, other);
}

struct TamperCase {
  const char* name;
  void (*tamper)(const fs::path& database);
  const char* victim;
  bool othersStillOpen;
};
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
    prefs.SetEncrypted(false);
    prefs.SetInt("plain_pref", 5);
    ASSERT_TRUE(prefs.Save());
  }
  GetParam().tamper(database);

  const std::string victim = GetParam().victim;
  LogCapture log;
  Prefs prefs(temp_.path());
  EXPECT_FALSE(prefs.HasKey(victim));
  EXPECT_EQ(prefs.GetString(victim, "default"), "default");
  EXPECT_EQ(prefs.GetInt(victim, -1), -1);
  EXPECT_TRUE(log.Warned("\"" + victim + "\"")) << log.warnings();
  EXPECT_EQ(log.warnings().find("saved-game-secret"), std::string::npos);
  const bool others = GetParam().othersStillOpen;
  EXPECT_EQ(prefs.GetString("donor"), others ? "donor-value" : "");
  if (victim != "best_score") {
    EXPECT_EQ(prefs.GetInt("best_score"), others ? 42 : 0);
  }
  EXPECT_EQ(prefs.GetInt("plain_pref"), 5);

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
};
void PrintTo(const BrokenKeyCase& c, std::ostream* out) {
  *out << c.name;
}

void ShortKey(const fs::path& key) {
  WriteBytes(key, "short");
}
void KeyIsAFolder(const fs::path& key) {
  fs::create_directory(key);
}

class BrokenKeyFile : public testing::TestWithParam<BrokenKeyCase> {
 protected:
  TempFolder temp_;
};

// A key file that cannot be used is never replaced, and nothing meant to be sealed is
// written in the clear; once the file is mended, the waiting changes are saved.
TEST_P(BrokenKeyFile, IsLeftAloneAndNothingIsWrittenInTheClear) {
  const fs::path database = temp_.path() / "prefs.sqlite";
  const fs::path key = temp_.path() / "prefs.key";
  {
    Prefs prefs(temp_.path());
    prefs.SetEncrypted(true);
    prefs.SetString("victim", kSecret);
    ASSERT_TRUE(prefs.Save());
  }
  const std::string goodKey = ReadBytes(key);
  fs::remove(key);
  GetParam().breakKey(key);
  const bool keyIsFile = fs::is_regular_file(key);
  const std::string brokenKey = keyIsFile ? ReadBytes(key) : "";

  LogCapture log;
  Prefs prefs(temp_.path());
  EXPECT_FALSE(prefs.HasKey("victim"));
  EXPECT_TRUE(log.Warned("prefs.key")) << log.warnings();
  prefs.SetEncrypted(true);
  prefs.SetString("new_secret", "new-secret-value");
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_EQ(prefs.GetString("new_secret"), "new-secret-value");
  EXPECT_EQ(ReadBytes(database).find("new-secret-value"), std::string::npos);
  EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM prefs WHERE key = 'new_secret'"), 0);
  EXPECT_EQ(fs::is_regular_file(key), keyIsFile);
  if (keyIsFile) {
    EXPECT_EQ(ReadBytes(key), brokenKey);
  }

  fs::remove_all(key);
  WriteBytes(key, goodKey);
  fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(prefs.Save());
  Prefs reopened(temp_.path());
  EXPECT_EQ(reopened.GetString("new_secret"), "new-secret-value");
  EXPECT_EQ(reopened.GetString("victim"), kSecret);
}

INSTANTIATE_TEST_SUITE_P(Keys, BrokenKeyFile,
                         testing::Values(BrokenKeyCase{"WrongLength", ShortKey},
                                         BrokenKeyCase{"NotAFile", KeyIsAFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
