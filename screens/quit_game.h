#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace klondike {

// Holds the quit question of the home screen.
class QuitGame : public engine::Behaviour {
 public:
  static engine::Handle<QuitGame> instance;

  void OnCreated() override;
  // Asks whether to quit, in place of any dialog that is open.
  void ShowConfirmDialog();
};

}  // namespace klondike
