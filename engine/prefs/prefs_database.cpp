#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <set>
#include <system_error>

#include "engine/core/log.h"

namespace engine::prefs_internal {
namespace {

// Another copy of the game may hold the file for the few milliseconds of its own save.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB, "
    "sealed INTEGER NOT NULL DEFAULT 0)";
// Oldest row first. Keys and values past the size cap are not loaded, only measured.
constexpr const char* kSelect =
    "SELECT CASE WHEN length(key) <= ?1 THEN key END, kind, "
    "CASE WHEN length(value) <= ?1 THEN value END, sealed, length(value) > ?1, "
    "length(key) > ?1 FROM prefs ORDER BY rowid";
constexpr const char* kCountTables =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
constexpr const char* kCountObjects = "SELECT count(*) FROM sqlite_master";
constexpr const char* kCountUniqueKeys =
    "SELECT count(*) FROM pragma_index_list('prefs') AS list WHERE list.\"unique\" = 1 AND "
    "(SELECT group_concat(name) FROM pragma_index_info(list.name)) = 'key'";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value, sealed) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

DbStatus Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return DbStatus::Damaged;
    default:
      return DbStatus::Unavailable;
  }
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() {
  Close();
}

DbStatus PrefsDatabase::Open() {
  if (db_) return DbStatus::Ok;
  int code =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    Log::Warn("prefs: cannot open ", file_.string(), ": ",
              db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    Close();
    // Not being able to open a file says nothing about what it holds.
    return DbStatus::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  DbStatus status = Check();
  if (status != DbStatus::Ok) {
    Close();
    return status;
  }
  struct stat info {};
  if (::stat(file_.c_str(), &info) == 0) {
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  return DbStatus::Ok;
}

DbStatus PrefsDatabase::Check() {
  // Values overwritten while migrating to sealed rows must not linger in free pages. (Debian's
  // SQLite is built with this on; other builds are not.)
  sqlite3_exec(db_, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
  // Nothing is written before the whole file has passed: a damaged file is kept aside exactly
  // as it was found. The full check, not the quick one: only it compares the key index with
  // the rows, and a key missing from the index makes every save add a second row for it.
  if (DbStatus status = CheckIntegrity(); status != DbStatus::Ok) return status;
  if (DbStatus status = CheckLayout(); status != DbStatus::Ok) return status;

  struct Statement {
    sqlite3_stmt** slot;
    const char* sql;
  };
  const Statement statements[] = {
      {&select_, kSelect},       {&upsert_, kUpsert},          {&delete_, kDelete},
      {&deleteAll_, kDeleteAll}, {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const Statement& s : statements) {
    int code = sqlite3_prepare_v2(db_, s.sql, -1, s.slot, nullptr);
    if (code == SQLITE_OK) continue;
    // A table of this name with other columns: an SQLite file, but not one of ours.
    if ((code & 0xff) == SQLITE_ERROR) {
      Log::Warn("prefs: ", file_.string(),
                " is not laid out as a preference store: ", sqlite3_errmsg(db_));
      return DbStatus::Damaged;
    }
    return Fail("cannot read", code, sqlite3_errmsg(db_));
  }
  sqlite3_bind_int64(select_, 1, static_cast<sqlite3_int64>(kMaxBytes));
  return DbStatus::Ok;
}

DbStatus PrefsDatabase::CheckIntegrity() {
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(10)", -1, &check, nullptr);
  if (code != SQLITE_OK) return Fail("cannot check", code, sqlite3_errmsg(db_));
  std::string verdict;
  while ((code = sqlite3_step(check)) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(check, 0);
    if (!verdict.empty()) verdict += "; ";
    verdict += text ? reinterpret_cast<const char*>(text) : "";
  }
  if (code != SQLITE_DONE) verdict = sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (code != SQLITE_DONE) return Fail("cannot check", code, verdict);
  if (verdict != "ok") {
    Log::Warn("prefs: ", file_.string(), " is corrupt: ", verdict);
    return DbStatus::Damaged;
  }
  return DbStatus::Ok;
}

DbStatus PrefsDatabase::CheckLayout() {
  auto count = [this](const char* sql, long long& out) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &query, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(query);
      if (code == SQLITE_ROW) {
        out = sqlite3_column_int64(query, 0);
        code = SQLITE_OK;
      }
    }
    const std::string error = code == SQLITE_OK ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(query);
    return code == SQLITE_OK ? DbStatus::Ok : Fail("cannot check", code, error);
  };
  long long tables = 0, objects = 0, uniqueKeys = 0;
  if (DbStatus s = count(kCountTables, tables); s != DbStatus::Ok) return s;
  if (tables == 0) {
    if (DbStatus s = count(kCountObjects, objects); s != DbStatus::Ok) return s;
    if (objects > 0) {
      Log::Warn("prefs: ", file_.string(), " is an SQLite file without a preference table");
      return DbStatus::Damaged;
    }
    // A new file: the one write before the rows are read.
    if (int code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); code != SQLITE_OK) {
      return Fail("cannot create the table in", code, sqlite3_errmsg(db_));
    }
    return DbStatus::Ok;
  }
  // Without a unique key an upsert adds a row instead of replacing one.
  if (DbStatus s = count(kCountUniqueKeys, uniqueKeys); s != DbStatus::Ok) return s;
  if (uniqueKeys == 0) {
    Log::Warn("prefs: ", file_.string(),
              " is not laid out as a preference store: its keys are not unique");
    return DbStatus::Damaged;
  }
  return DbStatus::Ok;
}

void PrefsDatabase::Close() {
  for (sqlite3_stmt** s :
       {&select_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

bool PrefsDatabase::WasReplaced() const {
  struct stat info {};
  return ::stat(file_.c_str(), &info) != 0 || info.st_dev != device_ || info.st_ino != inode_;
}

DbStatus PrefsDatabase::Fail(const char* doing, int code, const std::string& message) {
  Log::Warn("prefs: ", doing, " ", file_.string(), ": ", message);
  return Classify(code);
}

int PrefsDatabase::Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  // Taken before the reset, which may speak of something else.
  if (code != SQLITE_DONE && code != SQLITE_ROW) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

DbStatus PrefsDatabase::ReadAll(std::vector<StoredRow>& rows) {
  rows.clear();
  if (!db_) return DbStatus::Unavailable;
  std::set<std::string> keys;
  std::string duplicate;
  int code;
  while ((code = sqlite3_step(select_)) == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 5) != 0) {
      Log::Warn("prefs: ", file_.string(), " holds a key longer than ", kMaxBytes,
                " bytes; that row is ignored");
      continue;
    }
    const auto* key = sqlite3_column_text(select_, 0);
    if (!key) continue;  // only a file written by other hands has one; no name to give it
    StoredRow row;
    row.key.assign(reinterpret_cast<const char*>(key), sqlite3_column_bytes(select_, 0));
    row.kind = sqlite3_column_int(select_, 1);
    row.sealed = sqlite3_column_int(select_, 3) != 0;
    row.tooLong = sqlite3_column_int(select_, 4) != 0;
    switch (sqlite3_column_type(select_, 2)) {
      case SQLITE_INTEGER:
        row.value = static_cast<std::int64_t>(sqlite3_column_int64(select_, 2));
        break;
      case SQLITE_BLOB:
      case SQLITE_TEXT: {
        const void* bytes = sqlite3_column_blob(select_, 2);
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select_, 2));
        // length() counts a text's characters, not its bytes.
        if (size > kMaxBytes) {
          row.tooLong = true;
          break;
        }
        row.value = bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
        break;
      }
      default:
        break;
    }
    // The file's unique key rules this out; should it ever happen, neither row can be trusted
    // over the other.
    if (!keys.insert(row.key).second) {
      duplicate = row.key;
      break;
    }
    rows.push_back(std::move(row));
  }
  const std::string error = code == SQLITE_DONE || code == SQLITE_ROW ? "" : sqlite3_errmsg(db_);
  sqlite3_reset(select_);
  if (!duplicate.empty()) {
    rows.clear();
    Log::Warn("prefs: ", file_.string(), " holds more than one row for \"", duplicate, "\"");
    return DbStatus::Damaged;
  }
  if (code != SQLITE_DONE) {
    rows.clear();
    return Fail("cannot read", code, error);
  }
  return DbStatus::Ok;
}

DbStatus PrefsDatabase::Write(bool deleteAll, const std::vector<StoredRow>& upserts,
                              const std::vector<std::string>& deletes) {
  if (!db_) return DbStatus::Unavailable;
  if (int code = Run(begin_); code != SQLITE_OK) return Fail("cannot write", code, lastError_);

  int code = deleteAll ? Run(deleteAll_) : SQLITE_OK;
  for (auto row = upserts.begin(); code == SQLITE_OK && row != upserts.end(); ++row) {
    sqlite3_bind_text(upsert_, 1, row->key.data(), static_cast<int>(row->key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, row->kind);
    if (const auto* number = std::get_if<std::int64_t>(&row->value)) {
      sqlite3_bind_int64(upsert_, 3, *number);
    } else if (const auto* bytes = std::get_if<std::string>(&row->value)) {
      // A zero-length blob, not NULL, for the empty string.
      sqlite3_bind_blob(upsert_, 3, bytes->empty() ? "" : bytes->data(),
                        static_cast<int>(bytes->size()), SQLITE_STATIC);
    }
    sqlite3_bind_int(upsert_, 4, row->sealed ? 1 : 0);
    code = Run(upsert_);
  }
  for (auto key = deletes.begin(); code == SQLITE_OK && key != deletes.end(); ++key) {
    sqlite3_bind_text(delete_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    code = Run(delete_);
  }
  if (code == SQLITE_OK) code = Run(commit_);
  if (code == SQLITE_OK) return DbStatus::Ok;

  DbStatus status = Fail("cannot write", code, lastError_);
  if (!sqlite3_get_autocommit(db_)) Run(rollback_);
  return status;
}

bool PrefsDatabase::MoveAside() {
  Close();
  const std::string base = file_.string() + ".damaged-" + std::to_string(std::time(nullptr));
  std::filesystem::path target = base;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, target, error);
  if (error) {
    Log::Error("prefs: cannot move the damaged ", file_.string(), " aside: ", error.message());
    return false;
  }
  // A journal left beside a fresh file would be played back into it; it belongs with the
  // damaged one.
  for (const char* suffix : {"-journal", "-wal"}) {
    std::filesystem::path journal = file_.string() + suffix;
    if (!std::filesystem::exists(journal, error)) continue;
    std::filesystem::rename(journal, target.string() + suffix, error);
    if (error) {
      Log::Warn("prefs: cannot move ", journal.string(), " aside: ", error.message());
    }
  }
  Log::Warn("prefs: the damaged file was kept as ", target.string(),
            "; the store starts empty and saves to a fresh file");
  return true;
}

}  // namespace engine::prefs_internal
