#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/world.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

// Draws a world's draw list with an SDL_Renderer. Pictures, text and rounded panels are
// painted with cairo at the pixel size they are shown at and uploaded once; a frame of an
// unchanged table paints and uploads nothing. Animation scaling (a flip, a pop-in) stretches
// the cached texture instead of painting a new one.
class Renderer {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = 128u << 20;

  explicit Renderer(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudgetBytes);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the output to black and draws everything the world lists, in order. Does not
  // present.
  void Draw(World& world);
  // Drops every cached texture (after the renderer lost them, say).
  void ClearCache() { cache_.Clear(); }

  // Textures uploaded since the start: a frame that changed nothing adds none.
  std::size_t Uploads() const { return cache_.uploads(); }
  std::size_t CachedBytes() const { return cache_.bytes(); }
  std::size_t CachedTextures() const { return cache_.size(); }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct Placement;
  void DrawImage(World& world, const DrawItem& item, const Image& image);
  void DrawLabel(const DrawItem& item, const Label& label);
  void DrawPanel(const DrawItem& item, const Panel& panel);
  void DrawOverlay(const Overlay& overlay);
  void Blit(const TextureCache::Texture& t, const Placement& p, Color tint, float alpha);
  bool FitsTexture(int w, int h);

  SDL_Renderer* renderer_;
  TextureCache cache_;
  std::vector<DrawItem> items_;  // reused frame to frame
  int maxTexture_ = 8192;
  bool loggedTooBig_ = false;
};

}  // namespace engine::sdl
