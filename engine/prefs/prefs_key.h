#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs_internal {

// The secret that seals the store's values: 32 random bytes in a file only the user can
// read. A new key is written whole to a temporary file, synced and only then given the
// key file's name, so a crash never leaves a short key behind. A key file that can never
// be a key (the wrong size, not a file, not readable by us) is moved aside when a key is
// needed and a new one is made; what was sealed with the old one is then lost for good.
class PrefsKey {
 public:
  explicit PrefsKey(std::filesystem::path file);
  ~PrefsKey();
  PrefsKey(const PrefsKey&) = delete;
  PrefsKey& operator=(const PrefsKey&) = delete;

  // True when the key is in memory. Reads the file; with `create` set, a missing or unusable
  // file is replaced by a new key. Failures to read for now and every change to the files
  // are logged here; a missing or unusable key is left for the caller to report.
  bool Load(bool create);
  bool loaded() const { return loaded_; }
  // The key was made by this run: nothing sealed before it opens with it.
  bool made() const { return made_; }
  // Why there is no key when the last read found none to be had (the file is missing or
  // can never be a key); empty when the key is loaded or the read failed only for now.
  const std::string& problem() const { return problem_; }

  // A fresh random nonce followed by the ciphertext; `context` is authenticated, not
  // stored. Both need a loaded key.
  std::optional<std::string> Seal(std::string_view plaintext, std::string_view context) const;
  std::optional<std::string> Open(std::string_view sealed, std::string_view context) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  enum class ReadResult { Ok, Missing, Unusable, Failed };
  ReadResult Read(std::string* problem);
  bool MoveAside();
  bool Create();

  std::filesystem::path file_;
  std::array<unsigned char, 32> key_{};
  bool loaded_ = false;
  bool made_ = false;
  std::string problem_;
};

}  // namespace engine::prefs_internal
