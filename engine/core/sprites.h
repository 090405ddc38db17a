#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/visual.h"

namespace engine {

// Defined by the painting backend (engine/paint): a surface of a given pixel size to
// paint one picture on.
struct PaintContext;
using Painter = std::function<void(PaintContext&)>;

// Every picture of the game, by id. A picture is a painter, not a bitmap: the drawing
// backend asks it for the exact pixel size it is shown at, so it is crisp on any screen. A
// painter draws only from the surface it is given and may run on several threads at once
// (a large picture is painted in bands).
class SpriteBook {
 public:
  struct Sprite {
    std::string name;
    Painter paint;
  };

  SpriteId Add(std::string name, Painter paint);
  const Sprite* Get(SpriteId id) const;
  SpriteId Find(const std::string& name) const;
  std::size_t size() const { return sprites_.size(); }

 private:
  std::vector<Sprite> sprites_;
};

// Measures text for layout (a toast's panel follows its text). The default guesses from
// the character count; the drawing backend installs one that asks the font.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of one line of `text` at `fontSize`, in the same units as the font size.
  virtual float Width(const std::string& text, float fontSize, bool bold) const;
};

}  // namespace engine
