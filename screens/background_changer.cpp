#include "screens/background_changer.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace klondike {

engine::Event<> BackgroundChanger::onBackgroundChanged;

void BackgroundChanger::OnStart() {
  // Through a handle: a changer whose screen has gone is never reached, even by a raise
  // that was under way when it went.
  token_ = onBackgroundChanged.Subscribe([self = HandleAs<BackgroundChanger>()] {
    if (BackgroundChanger* changer = self.Get()) changer->UpdateBackground();
  });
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
