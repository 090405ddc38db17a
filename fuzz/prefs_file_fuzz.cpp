// The preference store opened on any file, beside any key file. The first byte says what
// lies beside the store: a key file of that many of the following bytes (0 to 64), a folder
// in the key file's place (0xfe), or nothing; the rest is the store's file. Whatever they
// hold, opening never fails hard, and once a save reports success the next open reads what
// was saved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/prefs.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kKeyIsAFolder = 0xfe;
constexpr std::size_t kLongestKeyFile = 64;

const char* const kGameKeys[] = {
    "SavedGameProgressNew",
    "last_deal_pref",
    "last_deal_winnable_pref",
    "last_deal_draw3_pref",
    "draw_mode",
    "front_pref",
    "back_pref",
    "background_pref",
    "sound_enabled",
    "music_endabled",
    "best_time",
    "best_move",
    "best_score",
    "win_times",
    "win_count",
    "lose_count",
    "leaderboard_score",
    "rate_game",
};

const fs::path& Folder() {
  static const fs::path folder = [] {
    fuzz::QuietLog();
    return fuzz::ScratchFolder("prefs-file-fuzz");
  }();
  return folder;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  std::size_t used = 0;
  if (size > 0) {
    const unsigned char beside = data[0];
    used = 1;
    if (beside <= kLongestKeyFile) {
      const std::size_t length = std::min<std::size_t>(beside, size - used);
      Write(folder / "prefs.key", data + used, length);
      used += length;
    } else if (beside == kKeyIsAFolder) {
      fs::create_directory(folder / "prefs.key");
    }
  }
  Write(folder / "prefs.sqlite", data + used, size - used);

  {
    engine::Prefs prefs(folder);
    prefs.SetEncrypted(true);
    for (const char* key : kGameKeys) {
      if (prefs.GetString(key).size() > 1024 * 1024) fuzz::Broken("values are capped");
      prefs.GetInt(key);
    }
    prefs.SetInt("best_time", 95);
    prefs.SetString("last_deal_pref", "fuzzed");
    if (!prefs.Save()) return 0;
  }
  engine::Prefs reopened(folder);
  if (reopened.GetInt("best_time") != 95 || reopened.GetString("last_deal_pref") != "fuzzed")
    fuzz::Broken("a successful save is read by the next open");
  return 0;
}
