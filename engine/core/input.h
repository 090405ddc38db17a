#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Node;

enum class Key { Escape, Enter, Space, Backspace, Other };

// The one pointer (the mouse, or the first finger) and the keys. The backend pushes raw
// events; the world turns them into presses, drags and taps at the start of each frame.
class Input {
 public:
  // Backend side, in screen pixels.
  void PushPress(Vec2 screen) { queue_.push_back({Kind::Press, screen, Key::Other}); }
  void PushMove(Vec2 screen) { queue_.push_back({Kind::Move, screen, Key::Other}); }
  void PushRelease(Vec2 screen) { queue_.push_back({Kind::Release, screen, Key::Other}); }
  void PushKey(Key key) { queue_.push_back({Kind::Key, {}, key}); }
  bool HasQueuedEvents() const { return !queue_.empty(); }

  // Game side.
  bool GetKeyDown(Key key) const;
  // The back key: Escape on a desktop.
  bool BackPressed() const { return GetKeyDown(Key::Escape); }
  Vec2 PointerScreen() const { return pointer_; }
  bool IsPressed() const { return pressed_; }
  bool IsDragging() const { return dragging_; }
  Node* PressedTarget() const { return target_.Get(); }

  // How far (in canvas units) the pointer must move before a press becomes a drag.
  float dragThreshold = 10;

 private:
  friend class World;
  enum class Kind { Press, Move, Release, Key };
  struct Event {
    Kind kind;
    Vec2 screen;
    Key key;
  };
  std::vector<Event> queue_;
  std::vector<Key> keysThisFrame_;
  Vec2 pointer_;
  Vec2 pressAt_;
  bool pressed_ = false;
  bool dragging_ = false;
  Handle<Node> target_;
};

}  // namespace engine
