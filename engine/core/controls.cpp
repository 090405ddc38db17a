/*
 * Runs buttons, switches and option groups; a switch going on tells its group, which turns the
 * others off through the same SetIsOn, and the exchange ends there because only turning on reports
 * back.
 */
#include "engine/core/controls.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

void Button::Click() {
  if (interactable && onClick) onClick();
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (on)
    if (auto* g = group_.Get()) g->TurnedOn(*this);
  // The group acts first: when B replaces A, listeners of A hear false before those of B hear
  // true.
  if (notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaving the old group first keeps a switch from being listed twice when it is given the same
  // group again.
  if (auto* old = group_.Get()) old->Unregister(*this);
  group_ = group ? group->HandleAs<ToggleGroup>() : Handle<ToggleGroup>();
  if (group) {
    group->Register(*this);
    if (isOn_) group->TurnedOn(*this);
  }
}

ToggleGroup* Toggle::group() const {
  return group_.Get();
}

void Toggle::OnTap(const PointerEvent&) {
  auto* g = group_.Get();
  if (isOn_ && g && !g->allowSwitchOff) return;  // an option group always keeps one on
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (auto* g = graphic.Get()) g->SetActive(isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& t : toggles_)
    if (auto* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  toggles_.push_back(toggle.HandleAs<Toggle>());
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return t.Get() == &toggle || !t; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
  // The loop walks a copy because listeners run inside SetIsOn and may change the group's list.
  for (auto& t : std::vector<Handle<Toggle>>(toggles_))
    if (auto* other = t.Get(); other && other != &toggle) other->SetIsOn(false);
}

}  // namespace engine
