// The saved game's reader. Whatever the text, it gives a table the piles can hold (thirteen
// piles, the 52 cards once each by the piles' rules, counters from 0) or nothing, with a
// reason; and a record it gives is written back as a text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "table/saved_game_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using klondike::SavedGameProgress;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const klondike::SavedGameReading reading = SavedGameProgress::FromJson(text);
  if (!reading.progress) {
    if (reading.fault.empty()) fuzz::Broken("a refused text says why");
    return 0;
  }
  const SavedGameProgress& record = *reading.progress;
  if (record.savedStacks.size() != 13 || !record.TableFault().empty())
    fuzz::Broken("a record read is a table the piles can hold");
  if (record.move < 0 || record.time < 0 || record.score < 0)
    fuzz::Broken("a record's counters are from 0");
  const klondike::SavedGameReading again = SavedGameProgress::FromJson(record.ToJson());
  if (!again.progress || *again.progress != record)
    fuzz::Broken("a record read is written back as itself");
  return 0;
}
