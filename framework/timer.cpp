/*
 * Hands a delayed task to its owner's Invoke and notes that owner, replacing the last one.
 */
#include "framework/timer.h"

namespace klondike {

engine::Handle<engine::Behaviour> Timer::behaviour;

void Timer::Schedule(engine::Behaviour& owner, float delay, Task task) {
  behaviour = owner.HandleAs<engine::Behaviour>();
  owner.Invoke(delay, std::move(task));
}

}  // namespace klondike
