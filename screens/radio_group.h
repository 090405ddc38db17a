#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Node;
}

namespace klondike {

// A one-of-several choice bound to one integer preference. It opens on the stored option,
// follows the player's taps, and stores the selection only when its dialog confirms.
class RadioGroup : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Node>> highlights;  // one per option, in option order
  std::string preferenceKey;
  int selectedIndex = 0;  // not yet stored

  void OnStart() override;
  // Shows the highlight of option `index` alone. A number no option has hides them all and
  // is kept as it is, so a confirm stores back what was there.
  void OnItemClick(int index);
  void SaveChanged();
  int GetSelectedIndex() const { return selectedIndex; }
};

}  // namespace klondike
