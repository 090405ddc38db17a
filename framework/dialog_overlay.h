#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace klondike {

class DialogController;

// The dimming layer behind dialogs: on exactly while a dialog is showing, so off when the
// last one closes and after a scene load (which closes the old scene's dialogs). While on
// it takes every touch meant for the table. It follows the manager from its own creation
// on, so a dialog that the first scene asks for when it starts is dimmed like any other;
// the manager must exist by then.
class DialogOverlay : public engine::Behaviour {
 public:
  engine::Handle<engine::Node> overlay;  // its own node's overlay picture

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  bool IsOn() const;

 private:
  void SetOn(bool on);
  engine::Handle<DialogController> manager_;
  engine::Event<>::Token openedToken_ = 0, closedToken_ = 0;
  engine::Event<int>::Token sceneToken_ = 0;
};

}  // namespace klondike
