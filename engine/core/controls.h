#pragma once

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace engine {

// A control that runs `onClick` when tapped. Screens bind it to their OnClick(index).
class Button : public Behaviour {
 public:
  std::function<void()> onClick;
  bool interactable = true;

  void Click();
  void OnTap(const PointerEvent&) override { Click(); }
};

class ToggleGroup;

// An on/off switch. `graphic`, when set, is shown while the switch is on.
class Toggle : public Behaviour {
 public:
  Event<bool> onValueChanged;
  Handle<Node> graphic;

  bool IsOn() const { return isOn_; }
  // Sets the state; listeners hear of a change only when `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const;

  void OnTap(const PointerEvent&) override;
  void OnCreated() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

// Makes its switches an option group: turning one on turns the others off.
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  Toggle* ActiveToggle() const;
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnedOn(Toggle& toggle);
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
