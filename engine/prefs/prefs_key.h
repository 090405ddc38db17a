#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs_internal {

// The secret that seals the store's values: 32 random bytes in a file only the user can
// read. The file is made on first need and never rewritten, so a damaged or unreadable one
// is reported and left alone (the values it sealed may still be recovered by hand).
class PrefsKey {
 public:
  explicit PrefsKey(std::filesystem::path file);
  ~PrefsKey();
  PrefsKey(const PrefsKey&) = delete;
  PrefsKey& operator=(const PrefsKey&) = delete;

  // True when the key is in memory. Reads the file, and makes it when it is missing and
  // `create` is set. Every failure is logged.
  bool Load(bool create);
  bool loaded() const { return loaded_; }

  // A fresh random nonce followed by the ciphertext; `context` is authenticated, not
  // stored. Both need a loaded key.
  std::optional<std::string> Seal(std::string_view plaintext, std::string_view context) const;
  std::optional<std::string> Open(std::string_view sealed, std::string_view context) const;

 private:
  enum class ReadResult { Ok, Missing, Failed };
  ReadResult Read();
  bool Create();

  std::filesystem::path file_;
  std::array<unsigned char, 32> key_{};
  bool loaded_ = false;
};

}  // namespace engine::prefs_internal
