#pragma once

#include "engine/core/behaviour.h"

namespace klondike {

// The base of the scene controllers: makes the app-wide services once, and saves the
// preference store when a scene starts and when the app is paused.
class BaseController : public engine::Behaviour {
 public:
  void OnCreated() override;
  void OnStart() override;
  void OnAppPause(bool paused) override;
};

}  // namespace klondike
