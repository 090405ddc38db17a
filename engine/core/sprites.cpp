/*
 * Keeps pictures in a growing list whose positions, counted from 1, are their ids, and estimates
 * text width from a character count.
 */
#include "engine/core/sprites.h"

namespace engine {

SpriteId SpriteBook::Add(std::string name, Painter paint) {
  sprites_.push_back({std::move(name), std::move(paint)});
  return static_cast<SpriteId>(sprites_.size());
}

const SpriteBook::Sprite* SpriteBook::Get(SpriteId id) const {
  // Id 1 reads slot 0; kNoSprite and ids past the end give null.
  if (id < 1 || id > static_cast<SpriteId>(sprites_.size())) return nullptr;
  // Points into the vector, so a later Add may invalidate it.
  return &sprites_[id - 1];
}

SpriteId SpriteBook::Find(const std::string& name) const {
  for (std::size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name == name) return static_cast<SpriteId>(i + 1);
  return kNoSprite;
}

float TextMetrics::Width(const std::string& text, float fontSize, bool bold) const {
  int glyphs = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes only
  return glyphs * fontSize * (bold ? 0.6f : 0.55f);
}

}  // namespace engine
