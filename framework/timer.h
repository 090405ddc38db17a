#pragma once

#include <functional>

#include "engine/core/behaviour.h"

namespace klondike {

// One-shot delayed tasks that belong to an object: if the object is destroyed or
// deactivated first, the task never runs.
struct Timer {
  using Task = std::function<void()>;
  static engine::Handle<engine::Behaviour> behaviour;  // where the last task was scheduled

  static void Schedule(engine::Behaviour& owner, float delay, Task task);
};

}  // namespace klondike
