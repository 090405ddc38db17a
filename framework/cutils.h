#pragma once

#include <functional>
#include <string>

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

struct CUtils {
  static constexpr int kConnected = 0;
  static constexpr int kRequestFailed = 1;
  static constexpr int kEmptyResponse = 2;

  // Replaces the current scene at the end of this step: 0 home, 1 game.
  static void LoadLevel(engine::World& world, int levelIndex);
  // Seconds since 1970-01-01 00:00:00 on the local clock, with fractions.
  static double GetCurrentTime(engine::World& world);
  // One probe request; `listener` hears 0 reachable, 1 failed, 2 empty answer.
  static void CheckConnection(engine::Behaviour& behaviour, std::function<void(int)> listener);
  // `onDisconnected` runs only when two requests 2 s apart both fail.
  static void CheckDisconnection(engine::Behaviour& behaviour, std::function<void()> onDisconnected);
};

struct CExtension {
  // Sets the text of the object's label; an object without a label is left alone.
  static void SetText(engine::Node* labelObject, const std::string& value);
};

}  // namespace klondike
