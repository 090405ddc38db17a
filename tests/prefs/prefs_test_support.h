/*
 * Gives the store tests a throwaway folder and ways to reach the database behind the store's back.
 * The helpers open the file on their own, through streams or the SQLite library, and close it
 * before they return, so a store opened afterwards meets the altered file. Those that assert do so
 * after closing, because a failed ASSERT returns from the helper at once.
 */
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "tests/log_capture.h"

namespace prefs_test {

namespace fs = std::filesystem;
using ::LogCapture;

// A fresh folder per test, removed afterwards even when a test left it read-only.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and is
    // itself the new folder's path afterwards.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overloads report a failure instead of throwing, which a destructor must not
    // do. Removing an entry needs rights on the folder that holds it, so the top folder gets them
    // first, and each subfolder gets them before the increment steps into it.
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory(error))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Tampers with the file as a person with the sqlite3 shell could.
inline void RunSql(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free, as the assertion prints it after the database is closed.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

// Rewrites one row's value in place, as a hex editor would.
template <typename Edit>
void EditValue(const fs::path& database, const std::string& key, Edit edit) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &read, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(read) == SQLITE_ROW) {
      // SQLite's pointer is valid only until the statement is finalized, so the bytes are copied
      // out first.
      value.assign(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                   sqlite3_column_bytes(read, 0));
    }
  }
  sqlite3_finalize(read);
  edit(value);
  sqlite3_stmt* write = nullptr;
  int code =
      sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &write, nullptr);
  if (code == SQLITE_OK) {
    // Bound as a blob, so zero bytes survive and the row holds a blob whatever type it had before.
    // The key must exist: an UPDATE that matches no row also ends in SQLITE_DONE.
    sqlite3_bind_blob(write, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(write, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    code = sqlite3_step(write);
  }
  sqlite3_finalize(write);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_DONE);
}

// The first column of the first row, or -1 when the query fails.
inline long long QueryInt(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  long long result = -1;
  sqlite3_stmt* statement = nullptr;
  // Read-only, so a query never creates a missing database. The chain stops at the first failure,
  // and finalize and close accept the null pointers that leaves. A query without rows gives -1
  // too.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

inline std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // rfind from position 0 can match only at the start, so this is a prefix test. The copies come
    // back in no particular order.
    if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) {
      found.push_back(entry.path());
    }
  }
  return found;
}

}  // namespace prefs_test
