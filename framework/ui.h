#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class Toggle;
}

namespace klondike::ui {

// Small builders for canvas content, so every screen makes its pieces the same way.

// A child laid out against its parent: anchored at `anchor` (both anchors there),
// pivot in its middle unless given.
engine::Node& Box(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                  engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
// A child spanning the part of its parent between its anchors (fractions of the parent),
// grown by `sizeDelta`.
engine::Node& Span(engine::Node& parent, const std::string& name, engine::Vec2 anchorMin,
                   engine::Vec2 anchorMax, engine::Vec2 sizeDelta = {0, 0});
// A child stretched over the whole of its parent.
engine::Node& Fill(engine::Node& parent, const std::string& name);
// A text label.
engine::Node& Text(engine::Node& parent, const std::string& name, const std::string& text,
                   float fontSize, engine::Color color, engine::Vec2 anchor, engine::Vec2 position,
                   float wrapWidth = 0, bool bold = false);
// Gives `n` a picture of `sprite` that fills its rectangle; returns `n`.
engine::Node& Picture(engine::Node& n, engine::SpriteId sprite);
// Makes the whole of `n`'s rectangle a button calling `onClick` when tapped; returns `n`.
engine::Node& Clickable(engine::Node& n, std::function<void()> onClick);
// A rounded button with a label, calling `onClick` when tapped.
engine::Node& TextButton(engine::Node& parent, const std::string& name, const std::string& text,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                         engine::Color color, std::function<void()> onClick);
// The light rounded sheet dialogs and panels are laid on, `size` big in the middle of its
// parent; touches on it stop there.
engine::Node& Sheet(engine::Node& parent, const std::string& name, engine::Vec2 size);
// A row `width` wide with `label` at its left and an on/off switch at its right: the "off"
// picture, with the "on" picture over it while the switch is on. `onChanged` hears every
// change of the switch that tells its listeners.
engine::Toggle& Switch(engine::Node& parent, const std::string& name, const std::string& label,
                       engine::Vec2 position, float width, engine::SpriteId on,
                       engine::SpriteId off, std::function<void()> onChanged);

namespace colors {
inline constexpr engine::Color kPanel = engine::Color::Rgb(250, 247, 240);
inline constexpr engine::Color kInk = engine::Color::Rgb(40, 44, 52);
inline constexpr engine::Color kConfirm = engine::Color::Rgb(46, 139, 87);
inline constexpr engine::Color kCancel = engine::Color::Rgb(178, 58, 58);
inline constexpr engine::Color kNeutral = engine::Color::Rgb(70, 110, 170);
inline constexpr engine::Color kToast = engine::Color::Rgb(30, 30, 34, 0.88f);
inline constexpr engine::Color kWhite = engine::Color::Rgb(255, 255, 255);
}  // namespace colors

}  // namespace klondike::ui
