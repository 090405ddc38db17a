/*
 * On a yes, has each radio group present store its choice and saves the preferences, and only then
 * raises the background event, so listeners run after the new values are stored.
 */
#include "screens/theme_dialog.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "screens/background_changer.h"

namespace klondike {

void ThemeDialog::OnStart() {
  onYesClick = [this] { SaveSetting(); };
}

void ThemeDialog::SaveSetting() {
  for (const auto& group : {front, back, background})
    if (RadioGroup* g = group.Get()) g->SaveChanged();
  world().prefs().Save();
  if (BackgroundChanger::onBackgroundChanged.HasListeners())
    BackgroundChanger::onBackgroundChanged.Raise();
}

}  // namespace klondike
