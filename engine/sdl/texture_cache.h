#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/paint/paint.h"

namespace engine::sdl {

// What a cached texture was made from. Everything that changes its pixels is in the key
// (pixel size included); what only modulates it when drawn (alpha, animation scale) is not.
struct TextureKey {
  enum class Kind : std::uint8_t { Sprite, Text, Panel };
  Kind kind = Kind::Sprite;
  int id = 0;                 // sprite id; text: font pixel size; panel: corner radius in pixels
  int width = 0, height = 0;  // sprite and panel: pixels; text: wrap width in pixels, 0
  std::uint32_t colour = 0, colour2 = 0;  // text: colour; panel: fill and border colours
  int extra = 0;                          // text: alignment and weight; panel: border pixels
  std::string text;

  friend bool operator==(const TextureKey&, const TextureKey&) = default;
  static TextureKey Sprite(int sprite, int w, int h);
  static TextureKey Text(const std::string& text, int fontPx, std::uint32_t rgb, int wrapPx,
                         TextAlign align, bool bold);
  static TextureKey Panel(int w, int h, int radiusPx, int borderPx, std::uint32_t fill,
                          std::uint32_t border);
};

struct TextureKeyHash {
  std::size_t operator()(const TextureKey& k) const;
};

// Converts cairo's premultiplied pixels to the straight alpha that SDL's blend mode
// expects (the software renderer has no premultiplied mode), and gives fully transparent
// pixels the colour of an inked neighbour so linear filtering at a stretched edge blends
// toward the edge's own colour rather than toward black.
void StraightenAlpha(paint::Bitmap& bitmap);

// Uploaded textures by what they were made from, least recently used dropped first once
// past a budget of texture bytes. Textures used in the current frame are never dropped,
// so a frame that needs more than the budget still draws whole.
class TextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null: making it failed; not tried again
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully covered: drawn without blending
  };

  TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture for `key`, marked as used this frame; null when absent.
  const Texture* Find(const TextureKey& key);
  // Uploads `bitmap` (straightened in place) as the texture for `key`.
  const Texture* Add(const TextureKey& key, paint::Bitmap& bitmap);

  void BeginFrame() { ++frame_; }
  void EndFrame();  // drops the least recently used textures past the budget
  void Clear();

  std::size_t uploads() const { return uploads_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  std::size_t budget() const { return budget_; }

 private:
  struct Entry {
    Texture texture;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    std::list<const TextureKey*>::iterator age;
  };
  void Drop(std::unordered_map<TextureKey, Entry, TextureKeyHash>::iterator it);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::unordered_map<TextureKey, Entry, TextureKeyHash> entries_;
  std::list<const TextureKey*> ages_;  // most recently used first; points at the map's keys
  std::uint64_t frame_ = 0;
  std::size_t bytes_ = 0;
  std::size_t uploads_ = 0;
  bool loggedFailure_ = false;
};

}  // namespace engine::sdl
