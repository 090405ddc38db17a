/*
 * Reads an option number from a preference, lights its highlight, and writes the number back only
 * through SaveChanged.
 */
#include "screens/radio_group.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace klondike {

void RadioGroup::OnStart() {
  // With nothing stored yet, the first option is selected.
  OnItemClick(world().prefs().GetInt(preferenceKey, 0));
}

void RadioGroup::OnItemClick(int index) {
  for (std::size_t i = 0; i < highlights.size(); ++i)
    if (engine::Node* highlight = highlights[i].Get())
      highlight->SetActive(static_cast<int>(i) == index);
  selectedIndex = index;
}

void RadioGroup::SaveChanged() {
  world().prefs().SetInt(preferenceKey, selectedIndex);
}

}  // namespace klondike
