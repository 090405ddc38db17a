#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "gtest/gtest.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::Prefs;
using prefs_test::DamagedCopies;
using prefs_test::LogCapture;
using prefs_test::QueryInt;
using prefs_test::ReadBytes;
using prefs_test::RunSql;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;
namespace fs = std::filesystem;

bool CanCreateFileIn(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  std::error_code error;
  WriteBytes(probe, "x");
  bool created = fs::exists(probe, error);
  fs::remove(probe, error);
  return created;
}

// chmod 0500 stops a normal user; root writes through it, so there the store's file is
// made unusable instead by putting a folder where it should be.
void MakeFolderReadOnly(const fs::path& folder) {
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (CanCreateFileIn(folder)) {
    fs::permissions(folder, fs::perms::owner_all);
    fs::create_directory(folder / "prefs.sqlite");
  }
}
void MakeFolderWritable(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_all);
  if (fs::is_directory(folder / "prefs.sqlite")) fs::remove(folder / "prefs.sqlite");
}

// A file where the store's folder would have to be created.
void BlockFolder(const fs::path& folder) {
  WriteBytes(folder.parent_path(), "not a folder");
}
void UnblockFolder(const fs::path& folder) {
  fs::remove(folder.parent_path());
}

// A disk with no room left: files may not grow past their present size. Works for root too.
rlimit savedFileLimit{};
void FillDisk(const fs::path& folder) {
  ::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &savedFileLimit);
  rlimit full = savedFileLimit;
  full.rlim_cur = fs::file_size(folder / "prefs.sqlite");
  ::setrlimit(RLIMIT_FSIZE, &full);
}
void FreeDisk(const fs::path&) {
  ::setrlimit(RLIMIT_FSIZE, &savedFileLimit);
  ::signal(SIGXFSZ, SIG_DFL);
}

// Another copy of the game in the middle of a long write.
sqlite3* lockHolder = nullptr;
void LockFile(const fs::path& folder) {
  ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &lockHolder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(lockHolder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
}
void UnlockFile(const fs::path&) {
  sqlite3_exec(lockHolder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(lockHolder);
  lockHolder = nullptr;
}

struct UnusableCase {
  const char* name;
  const char* subfolder;  // the store's folder, inside the test's own
  bool seeded;            // the file holds "kept" and "doomed" before the failure begins
  bool breaksWhileOpen;   // ... and the store that wrote them stays open through it
  void (*breakStore)(const fs::path& folder);
  void (*mendStore)(const fs::path& folder);
  const char* warning;
};
void PrintTo(const UnusableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnusableStore : public testing::TestWithParam<UnusableCase> {
 protected:
  TempFolder temp_;
};

TEST_P(UnusableStore, KeepsValuesInMemoryAndSavesOnceMended) {
  const UnusableCase& c = GetParam();
  const fs::path folder = temp_.path() / c.subfolder;
  const std::string big(64 * 1024, 'w');
  LogCapture log;
  std::unique_ptr<Prefs> prefs;
  if (c.seeded) {
    prefs = std::make_unique<Prefs>(folder);
    prefs->SetInt("kept", 7);
    prefs->SetInt("doomed", 1);
    ASSERT_TRUE(prefs->Save());
    if (!c.breaksWhileOpen) prefs.reset();
  }
  c.breakStore(folder);
  if (!prefs) prefs = std::make_unique<Prefs>(folder);
  prefs->SetInt("best_time", 95);
  prefs->SetString("win_times", big);
  prefs->DeleteKey("doomed");
  const bool firstSave = prefs->Save();
  const bool secondSave = prefs->Save();
  c.mendStore(folder);

  EXPECT_FALSE(firstSave);
  EXPECT_FALSE(secondSave);
  EXPECT_TRUE(log.Warned(c.warning)) << log.warnings();
  EXPECT_TRUE(prefs->HasUnsavedChanges());
  EXPECT_EQ(prefs->GetInt("best_time"), 95);
  EXPECT_EQ(prefs->GetString("win_times"), big);

  EXPECT_TRUE(prefs->Save());
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  // A file first read at this save joins what memory holds, under the changes made since.
  EXPECT_EQ(prefs->GetInt("kept", -1), c.seeded ? 7 : -1);
  EXPECT_FALSE(prefs->HasKey("doomed"));
  Prefs reopened(folder);
  EXPECT_EQ(reopened.GetInt("best_time"), 95);
  EXPECT_EQ(reopened.GetString("win_times"), big);
  EXPECT_EQ(reopened.GetInt("kept", -1), c.seeded ? 7 : -1);
  EXPECT_FALSE(reopened.HasKey("doomed"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, UnusableStore,
    testing::Values(UnusableCase{"ReadOnlyFolder", "store", false, false, MakeFolderReadOnly,
                                 MakeFolderWritable, "cannot open"},
                    UnusableCase{"FolderCannotBeCreated", "blocked/store", false, false,
                                 BlockFolder, UnblockFolder, "cannot create the folder"},
                    UnusableCase{"DiskFull", "store", true, true, FillDisk, FreeDisk,
                                 "cannot write"},
                    UnusableCase{"LockedByAnotherCopy", "store", true, false, LockFile, UnlockFile,
                                 "database is locked"}),
    [](const auto& info) { return std::string(info.param.name); });

void Garbage(const fs::path& database) {
  std::string text;
  while (text.size() < 5000) text += "this is a text file, not a database. ";
  WriteBytes(database, text);
}
// Page 1 (the header and schema) stays valid, so the file still opens as SQLite.
void GarblePage(const fs::path& database, long long page) {
  std::string bytes = ReadBytes(database);
  const std::size_t pageSize = 4096;
  ASSERT_GE(page, 2);
  ASSERT_GE(bytes.size(), page * pageSize);
  for (std::size_t i = (page - 1) * pageSize + 8; i < page * pageSize; i += 7) {
    bytes[i] = static_cast<char>(0xa5);
  }
  WriteBytes(database, bytes);
}
void GarbleTable(const fs::path& database) {
  GarblePage(database,
             QueryInt(database, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'"));
}
// The rows still read; only a check of the whole file notices.
void GarbleIndex(const fs::path& database) {
  GarblePage(database,
             QueryInt(database, "SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
}
void ForeignLayout(const fs::path& database) {
  fs::remove(database);
  RunSql(database, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('theirs')");
}
// Our columns without the unique key: every upsert would add a row.
void KeysNotUnique(const fs::path& database) {
  fs::remove(database);
  RunSql(database,
         "CREATE TABLE prefs (key TEXT, kind INTEGER, value BLOB, sealed INTEGER);"
         "INSERT INTO prefs VALUES ('old_0', 1, 'first', 0), ('old_0', 1, 'second', 0)");
}
// Another SQLite file that happens to lie where the store should.
void OtherTables(const fs::path& database) {
  fs::remove(database);
  RunSql(database, "CREATE TABLE scores (name TEXT, points INTEGER)");
}
// The table list lost its entries: the rows' pages are still there, listed nowhere.
void LostTableList(const fs::path& database) {
  RunSql(database,
         "PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE tbl_name = 'prefs'");
}
// One byte of one key's entry in the key index: the rows and every page still read.
void ChangeIndexEntry(const fs::path& database) {
  std::string bytes = ReadBytes(database);
  const long long page =
      QueryInt(database, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  const std::size_t start = (page - 1) * 4096;
  const std::size_t at = bytes.find("old_42", start);
  ASSERT_LT(at, start + 4096);
  bytes[at + 4] ^= 0x01;
  WriteBytes(database, bytes);
}

struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& database);
};
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedFile : public testing::TestWithParam<DamageCase> {
 protected:
  TempFolder temp_;
};

TEST_P(DamagedFile, IsKeptAsideAndTheStoreStartsAfresh) {
  const fs::path database = temp_.path() / "prefs.sqlite";
  {
    Prefs prefs(temp_.path());
    for (int i = 0; i < 60; ++i) prefs.SetString("old_" + std::to_string(i), std::string(200, 'o'));
    ASSERT_TRUE(prefs.Save());
  }
  GetParam().damage(database);
  const std::string damaged = ReadBytes(database);
  {
    LogCapture log;
    Prefs prefs(temp_.path());
    EXPECT_TRUE(log.Warned("damaged")) << log.warnings();
    EXPECT_FALSE(prefs.HasKey("old_0"));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    const auto copies = DamagedCopies(temp_.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0]) == damaged) << "the kept copy is not the file as found";
    prefs.SetInt("fresh", 1);
    EXPECT_TRUE(prefs.Save());
  }
  LogCapture log;
  Prefs reopened(temp_.path());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
  EXPECT_EQ(log.warnings(), "");
  EXPECT_EQ(DamagedCopies(temp_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFile,
                         testing::Values(DamageCase{"NotADatabase", Garbage},
                                         DamageCase{"CorruptTable", GarbleTable},
                                         DamageCase{"CorruptIndex", GarbleIndex},
                                         DamageCase{"ForeignLayout", ForeignLayout},
                                         DamageCase{"KeysNotUnique", KeysNotUnique},
                                         DamageCase{"OtherTables", OtherTables},
                                         DamageCase{"LostTableList", LostTableList},
                                         DamageCase{"ChangedIndexEntry", ChangeIndexEntry}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's own story: a key's index entry went bad, and each later run dealt a new deal
// and saved it, was told the save worked, and the next start read the deal before them all.
TEST(DamagedIndex, EachRunReadsTheDealTheLastRunSaved) {
  TempFolder temp;
  const fs::path database = temp.path() / "prefs.sqlite";
  {
    Prefs prefs(temp.path());
    for (int i = 0; i < 60; ++i) prefs.SetInt("old_" + std::to_string(i), i);
    prefs.SetString("last_deal_pref", "deal 0");
    ASSERT_TRUE(prefs.Save());
  }
  std::string bytes = ReadBytes(database);
  const long long page =
      QueryInt(database, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  const std::size_t at = bytes.find("last_deal_pref", (page - 1) * 4096);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 5] ^= 0x01;
  WriteBytes(database, bytes);

  LogCapture log;
  for (int run = 1; run <= 3; ++run) {
    Prefs prefs(temp.path());
    prefs.SetString("last_deal_pref", "deal " + std::to_string(run));
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(log.Warned("missing from index")) << log.warnings();
  Prefs prefs(temp.path());
  EXPECT_EQ(prefs.GetString("last_deal_pref"), "deal 3");
  EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM prefs WHERE key = 'last_deal_pref'"), 1);
}

// Values far past anything the game writes are neither kept nor loaded; the rest of the file
// reads as usual.
TEST(OversizedValue, IsRefusedOnSetAndDroppedOnLoad) {
  TempFolder temp;
  const fs::path database = temp.path() / "prefs.sqlite";
  const std::string big(2 * 1024 * 1024, 'b');
  {
    LogCapture log;
    Prefs prefs(temp.path());
    prefs.SetString("huge", big);
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_TRUE(log.Warned("\"huge\" is longer than 1048576 bytes")) << log.warnings();
    prefs.SetString("just_fits", std::string(1024 * 1024, 'f'));
    prefs.SetInt("best_time", 95);
    ASSERT_TRUE(prefs.Save());
  }
  RunSql(database,
         "INSERT INTO prefs VALUES ('planted_blob', 1, zeroblob(8 * 1024 * 1024), 0), "
         "('planted_text', 1, CAST(zeroblob(2 * 1024 * 1024) AS TEXT), 0)");
  {
    LogCapture log;
    Prefs prefs(temp.path());
    EXPECT_FALSE(prefs.HasKey("planted_blob"));
    EXPECT_FALSE(prefs.HasKey("planted_text"));
    EXPECT_TRUE(log.Warned("\"planted_blob\" is longer than")) << log.warnings();
    EXPECT_TRUE(log.Warned("\"planted_text\" is longer than")) << log.warnings();
    EXPECT_EQ(prefs.GetString("just_fits").size(), 1024u * 1024u);
    EXPECT_EQ(prefs.GetInt("best_time"), 95);
    EXPECT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(DamagedCopies(temp.path()).empty());
  EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM prefs WHERE key LIKE 'planted%'"), 0);
}

// An empty store is a fine first start, but not beside a key that sealed values before.
TEST(EmptyStore, BesideAKeyIsReported) {
  TempFolder temp;
  {
    Prefs prefs(temp.path());
    prefs.SetEncrypted(true);
    prefs.SetInt("best_time", 95);
    ASSERT_TRUE(prefs.Save());
  }
  WriteBytes(temp.path() / "prefs.sqlite", "");
  LogCapture log;
  Prefs prefs(temp.path());
  EXPECT_FALSE(prefs.HasKey("best_time"));
  EXPECT_TRUE(log.Warned("prefs.sqlite is empty")) << log.warnings();
}

struct LostFileCase {
  const char* name;
  void (*lose)(const fs::path& database);
  std::size_t copiesKept;
};
void PrintTo(const LostFileCase& c, std::ostream* out) {
  *out << c.name;
}

void RemoveFile(const fs::path& database) {
  fs::remove(database);
}

class FileLostWhileOpen : public testing::TestWithParam<LostFileCase> {
 protected:
  TempFolder temp_;
};

// The file goes bad under a running game: what memory holds is written to a fresh one.
TEST_P(FileLostWhileOpen, NextSaveWritesEveryValueAgain) {
  const fs::path database = temp_.path() / "prefs.sqlite";
  Prefs prefs(temp_.path());
  prefs.SetInt("best_score", 300);
  prefs.SetString("last_deal_pref", "4 8 15");
  ASSERT_TRUE(prefs.Save());
  GetParam().lose(database);

  prefs.SetInt("draw_mode", 1);
  EXPECT_TRUE(prefs.Save());
  Prefs reopened(temp_.path());
  EXPECT_EQ(reopened.GetInt("best_score"), 300);
  EXPECT_EQ(reopened.GetString("last_deal_pref"), "4 8 15");
  EXPECT_EQ(reopened.GetInt("draw_mode"), 1);
  EXPECT_EQ(DamagedCopies(temp_.path()).size(), GetParam().copiesKept);
}

INSTANTIATE_TEST_SUITE_P(Loss, FileLostWhileOpen,
                         testing::Values(LostFileCase{"OverwrittenWithGarbage", Garbage, 1},
                                         LostFileCase{"Removed", RemoveFile, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
