#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The preference store: integers and strings under string keys, with defaults.
//
// Changes live in memory until Save(), which writes every change since the last
// successful save in one SQLite transaction. In encrypted mode each value written is
// sealed (XChaCha20-Poly1305, key = 32 random bytes in a 0600 key file beside the store,
// the entry's key bound in as additional data); a sealed value that fails to open reads
// as absent and is logged. A store that cannot be opened or written never throws and
// never drops the in-memory values: it logs and tries again at the next Save().
class Prefs {
 public:
  // `folder` is created when missing. The store lives in folder/prefs.sqlite.
  explicit Prefs(std::filesystem::path folder);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The user's data folder, following SDL_GetPrefPath's convention on this system
  // ($XDG_DATA_HOME/Klondike/ or ~/.local/share/Klondike/).
  static std::filesystem::path DefaultFolder();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes pending changes; true when the file now holds every in-memory value.
  bool Save();
  bool HasUnsavedChanges() const;

  // From now on values are written sealed. Reading opens sealed and plain rows alike.
  void SetEncrypted(bool encrypted);
  bool IsEncrypted() const;

  const std::filesystem::path& folder() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
