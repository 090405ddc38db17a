#include "engine/prefs/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_key.h"

namespace engine {

using prefs_internal::DbStatus;
using prefs_internal::kMaxBytes;
using prefs_internal::PrefsDatabase;
using prefs_internal::PrefsKey;
using prefs_internal::StoredRow;

namespace {

using Value = std::variant<int, std::string>;

enum Kind : int { kIntKind = 0, kStringKind = 1 };

int KindOf(const Value& value) {
  return std::holds_alternative<int>(value) ? kIntKind : kStringKind;
}

// What a seal is bound to: moving a sealed value to another key, or passing an integer off
// as a string, makes it fail to open.
std::string SealContext(const std::string& key, int kind) {
  std::string context(1, static_cast<char>(kind));
  context += key;
  return context;
}

// Sealed integers are 8 bytes, little-endian, like the 64-bit integers of plain rows.
std::string IntBytes(std::int64_t number) {
  std::string bytes(8, '\0');
  auto bits = static_cast<std::uint64_t>(number);
  for (char& byte : bytes) {
    byte = static_cast<char>(bits & 0xff);
    bits >>= 8;
  }
  return bytes;
}

std::optional<std::int64_t> BytesInt(const std::string& bytes) {
  if (bytes.size() != 8) return std::nullopt;
  std::uint64_t bits = 0;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
    bits = (bits << 8) | static_cast<unsigned char>(*byte);
  }
  return static_cast<std::int64_t>(bits);
}

std::optional<Value> IntValue(std::int64_t number) {
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return Value(static_cast<int>(number));
}

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return found->pw_dir;
  }
  Log::Warn("prefs: neither HOME nor a home folder is known; using the current folder");
  return {};
}

}  // namespace

struct Prefs::Impl {
  struct Entry {
    Value value;
    bool sealedOnDisk = false;  // the file holds this value sealed (meaningful when clean)
  };

  explicit Impl(std::filesystem::path where)
      : folder(std::move(where)), db(folder / "prefs.sqlite"), key(folder / "prefs.key") {}

  std::filesystem::path folder;
  PrefsDatabase db;
  PrefsKey key;
  std::map<std::string, Entry> values;
  // Keys whose in-memory state the file has not caught up with: written when in `values`,
  // deleted when not. After DeleteAll only the keys set since then.
  std::set<std::string> dirty;
  // Sealed rows read while the key file was missing or unusable: nothing will ever open
  // them once a new key replaces it, so they are dropped from the file then.
  std::set<std::string> unopened;
  bool deleteAll = false;
  bool loaded = false;  // the open file's rows have been read into `values`
  bool encrypted = false;
  bool connected = false;  // Connect has run once

  // Timed saves, on the clock that Tick hands in.
  double now = 0;
  std::optional<double> lastWrite;
  bool saveRequested = false;

  bool Pending() const { return deleteAll || !dirty.empty(); }

  void Put(const std::string& name, Value value) {
    auto found = values.find(name);
    if (found != values.end() && found->second.value == value) return;
    values.insert_or_assign(name, Entry{std::move(value)});
    dirty.insert(name);
  }

  void MarkAllDirty() {
    for (const auto& [name, entry] : values) dirty.insert(name);
  }

  bool EnsureFolder() {
    std::error_code error;
    bool created = std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
      Log::Warn("prefs: cannot create the folder ", folder.string(), ": ",
                error ? error.message() : "a file of that name is in the way");
      return false;
    }
    // Like SDL's own preference folders: the key file lives here.
    if (created) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
    }
    return true;
  }

  // Opens the file and reads it when that has not happened yet; a damaged file is moved
  // aside and replaced by a fresh one. False when the file cannot be used now.
  bool Connect() {
    if (!std::exchange(connected, true)) WarnIfEmptyBesideKey();
    if (db.IsOpen() && db.WasReplaced()) {
      Log::Warn("prefs: ", db.file().string(),
                " was removed or replaced while open; every value will be written again");
      db.Close();
      loaded = false;
      MarkAllDirty();
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
      DbStatus status = DbStatus::Ok;
      if (!db.IsOpen()) {
        if (!EnsureFolder()) return false;
        status = db.Open();
      }
      if (status == DbStatus::Ok && !loaded) status = Load();
      if (status == DbStatus::Ok) return true;
      if (status == DbStatus::Unavailable) {
        db.Close();
        return false;
      }
      if (!MoveDamagedAside()) return false;
    }
    return false;
  }

  // An empty file is a fine new store, unless a key shows that values were sealed before.
  void WarnIfEmptyBesideKey() const {
    std::error_code error;
    if (std::filesystem::is_regular_file(db.file(), error) &&
        std::filesystem::file_size(db.file(), error) == 0 && !error &&
        std::filesystem::exists(key.file(), error)) {
      Log::Warn("prefs: ", db.file().string(), " is empty, although the key file beside it shows ",
                "that values were stored before; the store starts empty");
    }
  }

  bool MoveDamagedAside() {
    loaded = false;
    // Whatever memory holds must reach the fresh file.
    MarkAllDirty();
    return db.MoveAside();
  }

  // Rows join memory unless memory has changed them since: the file may be read only after
  // the player has already set or deleted keys (it could not be opened at first).
  DbStatus Load() {
    std::vector<StoredRow> rows;
    if (DbStatus status = db.ReadAll(rows); status != DbStatus::Ok) return status;
    bool keyTried = false;
    int keyless = 0;
    for (const StoredRow& row : rows) {
      if (deleteAll || dirty.count(row.key)) continue;
      if (row.tooLong) {
        Log::Warn("prefs: the stored value of \"", row.key, "\" is longer than ", kMaxBytes,
                  " bytes; it reads as absent and is removed at the next save");
        dirty.insert(row.key);
        continue;
      }
      if (row.sealed && !keyTried) {
        key.Load(false);
        keyTried = true;
      }
      if (row.sealed && !key.loaded()) {
        ++keyless;
        if (!key.problem().empty()) unopened.insert(row.key);
        continue;
      }
      if (std::optional<Value> value = Decode(row)) {
        values.emplace(row.key, Entry{std::move(*value), row.sealed});
        if (encrypted && !row.sealed) dirty.insert(row.key);
      }
    }
    if (keyless > 0) {
      Log::Warn("prefs: ", keyless, " sealed values read as absent: ",
                key.problem().empty() ? "their key cannot be read now" : key.problem());
    }
    loaded = true;
    return DbStatus::Ok;
  }

  std::optional<Value> Decode(const StoredRow& row) const {
    std::optional<Value> value = row.sealed ? Unseal(row) : PlainValue(row);
    if (!value) {
      Log::Warn("prefs: the stored value of \"", row.key, "\" ",
                row.sealed ? "failed to open" : "is unreadable", "; it reads as absent");
    }
    return value;
  }

  static std::optional<Value> PlainValue(const StoredRow& row) {
    const auto* number = std::get_if<std::int64_t>(&row.value);
    const auto* bytes = std::get_if<std::string>(&row.value);
    if (row.kind == kIntKind && number) return IntValue(*number);
    if (row.kind == kStringKind && bytes) return Value(*bytes);
    return std::nullopt;
  }

  std::optional<Value> Unseal(const StoredRow& row) const {
    const auto* bytes = std::get_if<std::string>(&row.value);
    if (!bytes || (row.kind != kIntKind && row.kind != kStringKind)) return std::nullopt;
    std::optional<std::string> plain = key.Open(*bytes, SealContext(row.key, row.kind));
    if (!plain) return std::nullopt;
    if (row.kind == kStringKind) return Value(std::move(*plain));
    std::optional<std::int64_t> number = BytesInt(*plain);
    return number ? IntValue(*number) : std::nullopt;
  }

  // The row for a value as the current mode writes it; nullopt when it cannot be sealed.
  std::optional<StoredRow> Encode(const std::string& name, const Value& value) const {
    StoredRow row;
    row.key = name;
    row.kind = KindOf(value);
    row.sealed = encrypted;
    const int* number = std::get_if<int>(&value);
    if (!encrypted) {
      if (number) {
        row.value = std::int64_t{*number};
      } else {
        row.value = std::get<std::string>(value);
      }
      return row;
    }
    std::optional<std::string> sealed = key.Seal(
        number ? IntBytes(*number) : std::get<std::string>(value), SealContext(name, row.kind));
    if (!sealed) return std::nullopt;
    row.value = std::move(*sealed);
    return row;
  }

  bool NeedsKey() const {
    if (!encrypted) return false;
    for (const std::string& name : dirty)
      if (values.count(name)) return true;
    return false;
  }

  // Once a new key has replaced a lost one, the values sealed with the old one can never be
  // opened again: they leave the file now instead of being reported at every start.
  void DropUnopened() {
    if (!key.made() || unopened.empty()) return;
    std::string names;
    for (const std::string& name : unopened) {
      if (!values.count(name)) dirty.insert(name);
      names += (names.empty() ? "\"" : ", \"") + name + "\"";
    }
    Log::Warn("prefs: ", unopened.size(), " values sealed with the lost key are dropped: ", names);
    unopened.clear();
  }

  DbStatus WritePending() {
    // Never write in the clear what was asked to be sealed: without a key the changes wait.
    if (NeedsKey()) {
      if (!key.Load(true)) {
        Log::Warn(
            "prefs: no usable key for encrypted values; they stay in memory rather than "
            "being written in the clear");
        return DbStatus::Unavailable;
      }
      DropUnopened();
    }
    std::vector<StoredRow> upserts;
    std::vector<std::string> deletes;
    for (const std::string& name : dirty) {
      auto found = values.find(name);
      if (found == values.end()) {
        deletes.push_back(name);
        continue;
      }
      std::optional<StoredRow> row = Encode(name, found->second.value);
      if (!row) {
        Log::Warn("prefs: cannot seal the value of \"", name, "\"; the changes stay in memory");
        return DbStatus::Unavailable;
      }
      upserts.push_back(std::move(*row));
    }
    DbStatus status = db.Write(deleteAll, upserts, deletes);
    if (status != DbStatus::Ok) return status;
    for (const StoredRow& row : upserts) values.at(row.key).sealedOnDisk = row.sealed;
    dirty.clear();
    deleteAll = false;
    return DbStatus::Ok;
  }

  bool SaveDue() const { return !lastWrite || now - *lastWrite >= kSaveInterval; }

  bool Save() {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!Connect()) break;
      if (!Pending()) return true;
      DbStatus status = WritePending();
      if (status == DbStatus::Ok) return true;
      if (status == DbStatus::Unavailable) break;
      // Damaged under our feet: keep it aside and write everything to a fresh file.
      if (!MoveDamagedAside()) break;
    }
    Log::Warn("prefs: not saved; the unsaved changes stay in memory and the next save tries again");
    return false;
  }
};

Prefs::Prefs(std::filesystem::path folder) : impl_(std::make_unique<Impl>(std::move(folder))) {
  try {
    if (!impl_->Connect()) {
      Log::Warn("prefs: starting without stored values; saving will try the file again");
    }
  } catch (const std::exception& e) {
    Log::Error("prefs: cannot read the store: ", e.what());
  }
}

Prefs::~Prefs() {
  if (impl_->Pending()) {
    Log::Debug("prefs: closing with ", impl_->dirty.size(), " unsaved changes");
  }
}

std::filesystem::path Prefs::DefaultFolder(const std::string& gameName) {
  std::filesystem::path base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome && dataHome[0] == '/') {
    base = dataHome;
  } else {
    base = HomeFolder() / ".local" / "share";
  }
  return base / gameName / "";
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return defaultValue;
  const int* number = std::get_if<int>(&found->second.value);
  return number ? *number : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return defaultValue;
  const std::string* text = std::get_if<std::string>(&found->second.value);
  return text ? *text : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  impl_->Put(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  // The next start would refuse to load it.
  if (value.size() > kMaxBytes) {
    Log::Warn("prefs: a value of ", value.size(), " bytes for \"", key, "\" is longer than ",
              kMaxBytes, " bytes; it is not kept");
    return;
  }
  impl_->Put(key, value);
}

bool Prefs::HasKey(const std::string& key) const {
  return impl_->values.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
  // Marked even when absent from memory: the file may hold a sealed row that failed to open.
  impl_->values.erase(key);
  impl_->dirty.insert(key);
}

void Prefs::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->unopened.clear();
  impl_->deleteAll = true;
}

bool Prefs::Save() {
  const bool writes = impl_->Pending();
  bool saved = false;
  try {
    saved = impl_->Save();
  } catch (const std::exception& e) {
    Log::Error("prefs: save failed: ", e.what());
  }
  if (writes) impl_->lastWrite = impl_->now;
  // A failed save keeps its changes for the next request, pause or exit rather than trying
  // (and logging) again every second.
  impl_->saveRequested = false;
  return saved;
}

void Prefs::SaveSoon() {
  if (!impl_->Pending()) return;
  impl_->saveRequested = true;
  if (impl_->SaveDue()) Save();
}

void Prefs::Tick(double now) {
  impl_->now = now;
  if (impl_->saveRequested && impl_->SaveDue()) Save();
}

double Prefs::SecondsUntilSaveDue() const {
  if (!impl_->saveRequested) return std::numeric_limits<double>::max();
  if (impl_->SaveDue()) return 0;
  return *impl_->lastWrite + kSaveInterval - impl_->now;
}

void Prefs::Install(World& world, std::shared_ptr<Prefs> prefs) {
  std::weak_ptr<Prefs> weak = prefs;
  world.SetPrefs(std::move(prefs));
  World* clock = &world;
  world.AddFrameHook(
      [weak, clock] {
        if (auto store = weak.lock()) store->Tick(clock->time().realTime);
      },
      [weak] {
        auto store = weak.lock();
        return store ? store->SecondsUntilSaveDue() : std::numeric_limits<double>::max();
      });
}

bool Prefs::HasUnsavedChanges() const {
  return impl_->Pending();
}

void Prefs::SetEncrypted(bool encrypted) {
  if (encrypted && !impl_->encrypted) {
    // Migrate: whatever the file holds in the clear is sealed by the next save.
    for (const auto& [name, entry] : impl_->values) {
      if (!entry.sealedOnDisk) impl_->dirty.insert(name);
    }
  }
  impl_->encrypted = encrypted;
}

bool Prefs::IsEncrypted() const {
  return impl_->encrypted;
}

const std::filesystem::path& Prefs::folder() const {
  return impl_->folder;
}

}  // namespace engine
