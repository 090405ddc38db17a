#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs_internal {

// One row as it lies in the file. A plain integer is an SQLite integer; plain strings and
// every sealed value are blobs. Anything else (NULL, a real) comes back as monostate.
struct StoredRow {
  std::string key;
  int kind = 0;
  bool sealed = false;
  bool tooLong = false;  // the value is past kMaxBytes and was not loaded (value is monostate)
  std::variant<std::monostate, std::int64_t, std::string> value;
};

enum class DbStatus {
  Ok,
  Unavailable,  // cannot be opened or written now (permissions, disk full, locked): try later
  Damaged,      // not an SQLite file, corrupt, or not laid out as a preference store
};

// The most a stored key or value may hold: far more than any of the game's, and a bound on
// what a file from other hands can make the game load.
inline constexpr std::size_t kMaxBytes = 1 << 20;

// The file folder/prefs.sqlite: table prefs(key, kind, value, sealed), touched only through
// prepared statements. Every failure is logged here with SQLite's own words.
class PrefsDatabase {
 public:
  explicit PrefsDatabase(std::filesystem::path file);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens the file (creating it when missing) and checks all of it before anything is
  // written. No-op when already open.
  DbStatus Open();
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // The path no longer names the file that is open (removed, or replaced by another one).
  bool WasReplaced() const;

  // Every row, oldest first; Damaged when two rows share a key.
  DbStatus ReadAll(std::vector<StoredRow>& rows);
  // One transaction: everything or nothing.
  DbStatus Write(bool deleteAll, const std::vector<StoredRow>& upserts,
                 const std::vector<std::string>& deletes);

  // Closes and renames the file (and its journal) to file.damaged-<unix time>, keeping
  // whatever it holds. False when it cannot be moved.
  bool MoveAside();

  const std::filesystem::path& file() const { return file_; }

 private:
  DbStatus Check();
  DbStatus CheckIntegrity();
  DbStatus CheckLayout();
  DbStatus Fail(const char* doing, int code, const std::string& message);
  int Run(sqlite3_stmt* statement);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string lastError_;  // the message of Run's last failure
};

}  // namespace engine::prefs_internal
