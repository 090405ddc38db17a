#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class World;

// The preference store: integers and strings under string keys, with defaults.
//
// Changes live in memory until Save(), which writes every change since the last
// successful save in one SQLite transaction; SaveSoon() asks for that to happen within a
// second, for what a crash must not lose. In encrypted mode each value written is sealed
// (XChaCha20-Poly1305, key = 32 random bytes in a 0600 key file beside the store, the
// entry's key bound in as additional data); a sealed value that fails to open reads as
// absent and is logged. A store that cannot be opened or written never throws and never
// drops the in-memory values: it logs and tries again at the next save. A damaged file is
// kept aside untouched and the store starts afresh.
class Prefs {
 public:
  // `folder` is created when missing. The store lives in folder/prefs.sqlite.
  explicit Prefs(std::filesystem::path folder);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Seconds a timed save waits after the last write.
  static constexpr double kSaveInterval = 1.0;

  // The user's data folder for the program called `gameName`, following SDL_GetPrefPath's
  // convention on this system ($XDG_DATA_HOME/<gameName>/ or ~/.local/share/<gameName>/).
  static std::filesystem::path DefaultFolder(const std::string& gameName);

  // Makes `prefs` the world's store and drives its timed saves from the world's frame loop
  // on real time: each frame hands Tick the frame's real time, and the world's idle answer
  // counts the time until a requested save falls due.
  static void Install(World& world, std::shared_ptr<Prefs> prefs);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  // A value longer than 1 MB is refused with a log line; so is one found in the file.
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes pending changes; true when the file now holds every in-memory value.
  bool Save();
  bool HasUnsavedChanges() const;

  // Asks for the pending changes to reach the file soon: at once when the last write is
  // kSaveInterval old or more, otherwise when that interval is up, so a burst of requests
  // costs one write. A failed write keeps the changes for the next request or save.
  void SaveSoon();
  // The store's clock (real seconds, any origin): writes a requested save that has fallen
  // due. Without a clock, a request after the first write waits for the next Save().
  void Tick(double now);
  // Seconds until a requested save falls due, 0 when it is due; a very large number when
  // none is waiting.
  double SecondsUntilSaveDue() const;

  // From now on values are written sealed. Reading opens sealed and plain rows alike.
  void SetEncrypted(bool encrypted);
  bool IsEncrypted() const;

  const std::filesystem::path& folder() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
