#pragma once

#include <string>
#include <variant>

#include "engine/core/math.h"

namespace engine {

// A picture registered in the SpriteBook; 0 is "no picture".
using SpriteId = int;
inline constexpr SpriteId kNoSprite = 0;

enum class TextAlign { Left, Center, Right };

// What a node draws, as plain data. Sizes are in the node's own units (canvas units for
// nodes under a canvas) and follow the node's scale. A node draws at most one visual;
// composite looks are built from child nodes.
struct Image {
  SpriteId sprite = kNoSprite;
  Color color;          // multiplies the picture
  float alpha = 1;      // multiplies color.a
  Vec2 size{100, 100};  // ignored when fitRect is set
  Vec2 pivot{0.5f, 0.5f};
  bool fitRect = false;  // take the size of the node's layout rectangle
  bool visible = true;
};

struct Label {
  std::string text;
  float fontSize = 28;  // in node units
  Color color{0, 0, 0, 1};
  float alpha = 1;
  TextAlign align = TextAlign::Center;
  float width = 0;  // wrap width in node units; 0 = one line, as wide as the text
  Vec2 pivot{0.5f, 0.5f};
  bool bold = false;
  bool visible = true;
};

// A filled rounded rectangle, with an optional border.
struct Panel {
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  float radius = 0;
  Color color;
  float alpha = 1;
  float borderWidth = 0;
  Color borderColor{0, 0, 0, 1};
  bool fitRect = false;
  bool visible = true;
};

// Fills the whole screen (a dimming layer behind dialogs).
struct Overlay {
  Color color{0, 0, 0, 0.5f};
  float alpha = 1;
  bool visible = true;
};

using Visual = std::variant<std::monostate, Image, Label, Panel, Overlay>;

}  // namespace engine
