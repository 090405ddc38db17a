#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace klondike {

// The dimming layer behind dialogs: on while any dialog is open, off when the last one
// closes or a scene finishes loading. While on it takes every touch meant for the table.
class DialogOverlay : public engine::Behaviour {
 public:
  engine::Handle<engine::Node> overlay;  // its own node's overlay picture

  void OnCreated() override;
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  bool IsOn() const;

 private:
  void SetOn(bool on);
  engine::Event<>::Token openedToken_ = 0, closedToken_ = 0;
  engine::Event<int>::Token sceneToken_ = 0;
};

}  // namespace klondike
