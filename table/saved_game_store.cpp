// The saved game in the preference store.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "table/saved_game_progress.h"

namespace klondike {

std::optional<SavedGameProgress> SavedGameProgress::LoadGame(const engine::Prefs& prefs) {
  if (!prefs.HasKey(SAVE_KEY)) return std::nullopt;
  SavedGameReading reading = FromJson(prefs.GetString(SAVE_KEY));
  if (!reading.progress)
    // Left in the store: the next game written replaces it, and nothing else is touched.
    engine::Log::Warn("saved game: ignoring the damaged saved game (", reading.fault,
                      "); a new game is dealt");
  return std::move(reading.progress);
}

void SavedGameProgress::SaveGame(engine::Prefs& prefs, const SavedGameProgress& progress) {
  prefs.SetString(SAVE_KEY, progress.ToJson());
}

}  // namespace klondike
