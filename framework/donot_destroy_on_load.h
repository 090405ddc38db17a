#pragma once

#include "engine/core/behaviour.h"

namespace klondike {

// Marks the one object that lives through every scene change. A second copy destroys
// itself as soon as it is made.
class DonotDestroyOnLoad : public engine::Behaviour {
 public:
  static engine::Handle<DonotDestroyOnLoad> instance;
  void OnCreated() override;
};

}  // namespace klondike
