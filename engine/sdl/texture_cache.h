#pragma once

#include <SDL.h>

#include <algorithm>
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
// toward the edge's own colour rather than toward black. `corner` > 0: every pixel not wholly
// opaque lies in the corner squares of that side, the only ones looked at.
void StraightenAlpha(paint::Bitmap& bitmap, int corner = 0);

// Uploaded textures by what they were made from. What a drawn frame used stays; of the rest,
// the most recently used are kept within a reserve tied to what the frame used (so the
// cache follows the screen's size), and only a few texts (a counter's old values are not
// wanted again). Pictures wholly opaque are kept in the drawing target's own format, which
// copies as plain memory on a software renderer.
class TextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null: making it failed; not tried again
    int width = 0, height = 0;
    // How far into the corners see-through pixels reach: 0 for a picture opaque everywhere
    // (drawn without blending), -1 when they lie elsewhere too (text, icons, a glow).
    int corner = -1;
    // The see-through pixels' alpha, hashed: two pictures with the same value have the
    // same outline.
    std::uint64_t outline = 0;
  };

  // Unused texts kept beyond the frame's own.
  static constexpr std::size_t kSpareTexts = 16;

  // `reserveBytes`: the least room kept for pictures the frame did not use. `opaqueFormat`:
  // the format of the drawing target (SDL_PIXELFORMAT_ARGB8888 when unknown).
  TextureCache(SDL_Renderer* renderer, std::size_t reserveBytes, std::uint32_t opaqueFormat);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture for `key`, marked as used this frame; null when absent.
  const Texture* Find(const TextureKey& key);
  // Uploads `bitmap` (straightened in place) as the texture for `key`.
  const Texture* Add(const TextureKey& key, paint::Bitmap& bitmap);
  // Paints the texture for `key`: a large picture on a software renderer straight into a
  // texture of the target's format (no second screenful of memory, no copy), others through
  // a bitmap.
  const Texture* Paint(const TextureKey& key, const Painter& painter, int width, int height);

  void BeginFrame();
  // Drops what the frame did not use past the reserve (the least recently used first) and
  // the unused texts past kSpareTexts.
  void EndFrame();
  // Drops everything the current frame did not use: after a resize, pictures of the old
  // size are not drawn again.
  void DropUnused();
  void Clear();

  std::size_t uploads() const { return uploads_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  // Bytes of the textures the current frame used.
  std::size_t frameBytes() const { return frameBytes_; }
  std::size_t budget() const { return frameBytes_ + std::max(reserve_, frameBytes_ / 2); }

 private:
  struct Entry {
    Texture texture;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    std::list<const TextureKey*>::iterator age;
  };
  using Entries = std::unordered_map<TextureKey, Entry, TextureKeyHash>;
  void Use(Entry& entry);
  void Drop(Entries::iterator it);
  const Texture* Keep(const TextureKey& key, const Texture& texture);
  SDL_Texture* PaintDirect(const Painter& painter, int width, int height, Texture& out);

  SDL_Renderer* renderer_;
  std::size_t reserve_;
  std::uint32_t opaqueFormat_;
  bool software_ = false;  // textures are memory we may paint into
  Entries entries_;
  std::list<const TextureKey*> ages_;  // most recently used first; points at the map's keys
  std::uint64_t frame_ = 0;
  std::size_t bytes_ = 0;
  std::size_t frameBytes_ = 0;
  std::size_t uploads_ = 0;
  bool loggedFailure_ = false;
};

}  // namespace engine::sdl
