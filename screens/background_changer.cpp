#include "screens/background_changer.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace klondike {

engine::Event<> BackgroundChanger::onBackgroundChanged;

void BackgroundChanger::OnStart() {
  // Through a handle: a changer whose screen has gone is never reached. One that went with
  // its whole world, which destroys nothing on the way out, takes itself off at the next
  // raise.
  auto token = std::make_shared<engine::Event<>::Token>();
  *token = onBackgroundChanged.Subscribe([self = HandleAs<BackgroundChanger>(), token] {
    if (BackgroundChanger* changer = self.Get())
      changer->UpdateBackground();
    else
      onBackgroundChanged.Unsubscribe(*token);
  });
  token_ = *token;
  UpdateBackground();
}

void BackgroundChanger::OnDestroyed() {
  if (token_) onBackgroundChanged.Unsubscribe(token_);
  token_ = 0;
}

void BackgroundChanger::UpdateBackground() {
  if (backgrounds.empty()) return;
  int chosen = world().prefs().GetInt("background_pref", 0);
  if (chosen < 0 || chosen >= static_cast<int>(backgrounds.size())) {
    engine::Log::Warn("background: no table ", chosen, "; showing the first");
    chosen = 0;
  }
  if (auto* image = node().As<engine::Image>()) image->sprite = backgrounds[chosen];
}

}  // namespace klondike
