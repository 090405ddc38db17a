#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Node;

enum class Key {
  Escape,
  Enter,
  Space,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  A,
  D,
  H,
  N,
  Q,
  Z,
  Other
};
// The modifier keys held with a key: none, Ctrl, Shift, or both.
enum class KeyMod : std::uint8_t { None = 0, Ctrl = 1, Shift = 2, CtrlShift = 3 };

// The one pointer (the mouse, or the first finger) and the keys. The backend pushes raw
// events; the world turns them into presses, drags and taps at the start of each frame.
class Input {
 public:
  // Backend side, in screen pixels.
  void PushPress(Vec2 screen) { queue_.push_back({Kind::Press, screen, Key::Other}); }
  void PushMove(Vec2 screen) { queue_.push_back({Kind::Move, screen, Key::Other}); }
  void PushRelease(Vec2 screen) { queue_.push_back({Kind::Release, screen, Key::Other}); }
  void PushKey(Key key, KeyMod mods = KeyMod::None) {
    queue_.push_back({Kind::Key, {}, key, mods});
  }
  bool HasQueuedEvents() const { return !queue_.empty(); }

  // Game side.
  // The key went down in this frame with exactly these modifiers held.
  bool GetKeyDown(Key key, KeyMod mods = KeyMod::None) const;
  // Takes the key's presses of this frame, so that no one later in the frame sees them.
  void ConsumeKey(Key key);
  // The pointer was pressed, moved or released in this frame.
  bool PointerUsed() const { return pointerUsed_; }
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
    KeyMod mods = KeyMod::None;
  };
  struct KeyPress {
    Key key;
    KeyMod mods;
  };
  std::vector<Event> queue_;
  std::vector<KeyPress> keysThisFrame_;
  bool pointerUsed_ = false;
  Vec2 pointer_;
  Vec2 pressAt_;
  bool pressed_ = false;
  bool dragging_ = false;
  Handle<Node> target_;
};

}  // namespace engine
