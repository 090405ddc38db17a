/*
 * Probes whether a web page can be reached, and wraps a few engine calls for scenes, the clock,
 * resources and label text. A probe is a coroutine that a behaviour runs as a sequence: it sends a
 * request with the shared ProbeSettings, waits until the response is done and then calls back.
 */
#include "framework/cutils.h"

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/net/web_client.h"

namespace klondike {
namespace {

constexpr float kSecondProbeDelay = 2;

// One probe request, awaited inside a sequence; an empty pointer when there is no
// network client at all (reported as a failed request).
std::shared_ptr<const engine::net::Response> SendProbe(engine::World& world) {
  if (!world.HasWeb()) {
    engine::Log::Warn("probe: no web client");
    return nullptr;
  }
  // Read anew for each request, so a change made through Current() holds from the next one.
  const ProbeSettings& settings = ProbeSettings::Current();
  world.web().SetTimeout(settings.timeoutSeconds);
  return world.web().Get(settings.url);
}

// The listener is taken by value because the coroutine outlives the call that made it; a reference
// could dangle at the first wait. Without a response there is nothing to wait for and the result
// is kRequestFailed.
engine::Sequence ConnectionProbe(engine::World* world, std::function<void(int)> listener) {
  auto response = SendProbe(*world);
  if (response) co_await engine::Until([response] { return response->done; });
  int result = CUtils::kConnected;
  if (!response || !response->ok)
    result = CUtils::kRequestFailed;
  else if (response->text.empty())
    result = CUtils::kEmptyResponse;
  if (listener) listener(result);
}

// One good answer, even an empty one, ends it without a call. The pause starts when the first
// request has finished, not when it was sent: two requests that each time out after 10 s bring the
// call about 22 s after the start.
engine::Sequence DisconnectionProbe(engine::World* world, std::function<void()> onDisconnected) {
  auto first = SendProbe(*world);
  if (first) co_await engine::Until([first] { return first->done; });
  if (first && first->ok) co_return;
  co_await engine::Wait(kSecondProbeDelay);
  auto second = SendProbe(*world);
  if (second) co_await engine::Until([second] { return second->done; });
  if (second && second->ok) co_return;
  if (onDisconnected) onDisconnected();
}

}  // namespace

// The environment is read on the first call only. The reference is to the one shared object, so
// callers may alter it.
ProbeSettings& ProbeSettings::Current() {
  static ProbeSettings settings = [] {
    ProbeSettings s;
    s.ReadEnvironment();
    return s;
  }();
  return settings;
}

void ProbeSettings::ReadEnvironment() {
  if (const char* url = std::getenv("KLONDIKE_PROBE_URL"); url && *url) this->url = url;
  if (const char* t = std::getenv("KLONDIKE_PROBE_TIMEOUT"); t && *t) {
    char* end = nullptr;
    const double seconds = std::strtod(t, &end);
    // A number at the start is enough: "5s" gives 5, while "abc", "0" and "-3" keep the earlier
    // value and log a warning.
    if (end != t && seconds > 0)
      timeoutSeconds = seconds;
    else
      engine::Log::Warn("probe: ignoring KLONDIKE_PROBE_TIMEOUT '", t, "'");
  }
}

void CUtils::LoadLevel(engine::World& world, int levelIndex) {
  world.LoadScene(levelIndex);
}

double CUtils::GetCurrentTime(engine::World& world) {
  return world.WallClock();
}

engine::SequenceId CUtils::CheckConnection(engine::Behaviour& behaviour,
                                           std::function<void(int)> listener) {
  return behaviour.StartSequence(ConnectionProbe(&behaviour.world(), std::move(listener)));
}

engine::SequenceId CUtils::CheckDisconnection(engine::Behaviour& behaviour,
                                              std::function<void()> onDisconnected) {
  return behaviour.StartSequence(DisconnectionProbe(&behaviour.world(), std::move(onDisconnected)));
}

std::optional<std::string> CUtils::ReadFileContent(engine::World& world, const std::string& path) {
  return world.resources().ReadText(path);
}

void CExtension::SetText(engine::Node* labelObject, const std::string& value) {
  // A null object is passed over in the same way as one without a label.
  if (!labelObject) return;
  if (auto* label = labelObject->As<engine::Label>()) label->text = value;
}

}  // namespace klondike
