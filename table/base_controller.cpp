/*
 * Sets up the services and turns on the store's encryption at creation, ahead of the save in
 * OnStart; a world without preferences skips the store steps.
 */
#include "table/base_controller.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "framework/services.h"

namespace klondike {

void BaseController::OnCreated() {
  EnsureServices(world());
  if (world().HasPrefs()) world().prefs().SetEncrypted(true);
}

void BaseController::OnStart() {
  if (world().HasPrefs()) world().prefs().Save();
}

void BaseController::OnAppPause(bool) {
  if (world().HasPrefs()) world().prefs().Save();
}

}  // namespace klondike
