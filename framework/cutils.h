#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace klondike {

// Where the reachability probes look, and how long a probe request may take. A public
// page over HTTPS that always answers with content; KLONDIKE_PROBE_URL and
// KLONDIKE_PROBE_TIMEOUT override the defaults when the program starts.
struct ProbeSettings {
  std::string url = "https://www.debian.org/";
  double timeoutSeconds = 10;

  static ProbeSettings& Current();
  void ReadEnvironment();
};

// Thrown when a piece of a number list is not a number.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CUtils {
  static constexpr int kConnected = 0;
  static constexpr int kRequestFailed = 1;
  static constexpr int kEmptyResponse = 2;

  // Replaces the current scene at the end of this step: 0 home, 1 game.
  static void LoadLevel(engine::World& world, int levelIndex);
  // Seconds since 1970-01-01 00:00:00 on the local clock, with fractions.
  static double GetCurrentTime(engine::World& world);
  // One probe request; `listener` hears 0 reachable, 1 failed, 2 empty answer. Both probes
  // are sequences of `behaviour`; stopping the one returned drops its requests' answers.
  static engine::SequenceId CheckConnection(engine::Behaviour& behaviour,
                                            std::function<void(int)> listener);
  // `onDisconnected` runs only when two requests 2 s apart both fail.
  static engine::SequenceId CheckDisconnection(engine::Behaviour& behaviour,
                                               std::function<void()> onDisconnected);

  // --- number lists as text ---
  // The elements' texts joined by `split`; an empty collection gives "".
  template <typename Collection>
  static std::string BuildStringFromCollection(const Collection& values, char split);
  // The pieces of `values` between `split` characters, each converted to T. Empty pieces
  // are kept, so a doubled, leading or trailing separator fails the whole call with a
  // FormatError; an empty text gives an empty list.
  template <typename T>
  static std::vector<T> BuildListFromString(std::string_view values, char split);
  // The non-empty lines of a text.
  static std::vector<std::string> SeparateLines(std::string_view lines);
  // The text of the game's resource `path` (say "Deal/draw1"), or none.
  static std::optional<std::string> ReadFileContent(engine::World& world, const std::string& path);
  // White space trimmed from both ends.
  static std::string_view Trim(std::string_view text);
  // One decimal integer with an optional sign and surrounding white space.
  static int ParseInt(std::string_view piece);
};

struct CExtension {
  // Sets the text of the object's label; an object without a label is left alone.
  static void SetText(engine::Node* labelObject, const std::string& value);
};

}  // namespace klondike

#include "framework/cutils_text.h"
