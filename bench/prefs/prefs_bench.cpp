#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one benchmark's store, gone with it; empty when none could be made.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path.empty()) fs::remove_all(path, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// What a pause writes: about thirty keys, integers and strings, all changed since the
// last save. Each iteration changes them and saves; the 30 Set calls are timed too.
void SaveThirtyChangedKeys(benchmark::State& state, bool encrypted) {
  const ScratchFolder scratch;
  if (scratch.path.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const fs::path& folder = scratch.path;
  {
    engine::Prefs prefs(folder);
    prefs.SetEncrypted(encrypted);
    const std::string savedGame(2000, 's');  // a saved game is the one long value
    int round = 0;
    for (auto _ : state) {
      ++round;
      for (int i = 0; i < 30; ++i) {
        const std::string key = "bench_key_" + std::to_string(i);
        if (i % 2 == 0) {
          prefs.SetInt(key, round * 100 + i);
        } else {
          prefs.SetString(key, (i == 1 ? savedGame : "value ") + std::to_string(round));
        }
      }
      if (!prefs.Save()) {
        state.SkipWithError("Save failed");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations() * 30);
  }
}

// What every start pays: opening the store, checking all of the file and reading (and
// opening the seals of) the same thirty keys.
void OpenAndCheck(benchmark::State& state, bool encrypted) {
  const ScratchFolder scratch;
  if (scratch.path.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const fs::path& folder = scratch.path;
  {
    engine::Prefs prefs(folder);
    prefs.SetEncrypted(encrypted);
    for (int i = 0; i < 30; ++i) {
      const std::string key = "bench_key_" + std::to_string(i);
      if (i % 2 == 0) {
        prefs.SetInt(key, i);
      } else {
        prefs.SetString(key, i == 1 ? std::string(2000, 's') : "value");
      }
    }
    if (!prefs.Save()) state.SkipWithError("Save failed");
  }
  for (auto _ : state) {
    engine::Prefs prefs(folder);
    benchmark::DoNotOptimize(prefs.GetInt("bench_key_0"));
  }
}

BENCHMARK_CAPTURE(SaveThirtyChangedKeys, Plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenAndCheck, Plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenAndCheck, Encrypted, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveThirtyChangedKeys, Encrypted, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
