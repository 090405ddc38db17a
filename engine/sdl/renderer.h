#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/sdl/damage.h"
#include "engine/sdl/occlusion.h"
#include "engine/sdl/render_command.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

// Draws a world's draw list with an SDL_Renderer. Pictures, text and rounded panels are
// painted with cairo at the pixel size they are shown at and uploaded once; animation
// scaling (a flip, a pop-in) stretches the cached texture instead of painting a new one.
//
// Only what shows is drawn: a frame that would look like the last one drawn is not drawn
// at all; on a software renderer, which keeps its picture, only the parts of the screen
// that changed are drawn again (and presented); a picture under an opaque one is left out,
// one partly under it is cut down to what shows; an opaque picture is copied without
// blending, a card blended only in its rounded corners; the screen is not cleared where an
// opaque picture covers it.
class Renderer {
 public:
  // The least room the texture cache keeps for pictures the frame did not use.
  static constexpr std::size_t kDefaultReserveBytes = 4u << 20;

  // What the last frame drawn cost.
  struct FrameStats {
    std::size_t copies = 0;         // texture copies and fills issued
    std::size_t copiedPixels = 0;   // pixels written without blending
    std::size_t blendedPixels = 0;  // pixels blended
    std::size_t hidden = 0;         // visuals left out, wholly covered
    bool cleared = false;           // the screen was cleared first
  };

  // `targetFormat`: the pixel format drawn into, when SDL cannot tell (a software renderer on
  // a surface); 0 takes the window's.
  explicit Renderer(SDL_Renderer* renderer, std::size_t reserveBytes = kDefaultReserveBytes,
                    std::uint32_t targetFormat = 0);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws everything the world lists, in order, unless the picture would be the one drawn
  // last: true when it drew, and the frame wants presenting.
  bool Draw(World& world);
  // Presents the frame drawn: only the parts drawn again, where the target keeps the rest.
  void Present();
  // The next Draw draws even an unchanged picture (the window was uncovered, say).
  void Invalidate() { lastSignature_.reset(); }
  // Drops every cached texture (after the renderer lost them, say).
  void ClearCache();

  // Textures uploaded since the start: a frame that changed nothing adds none.
  std::size_t Uploads() const { return cache_.uploads(); }
  std::size_t CachedBytes() const { return cache_.bytes(); }
  std::size_t CachedTextures() const { return cache_.size(); }
  const FrameStats& LastFrame() const { return stats_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  using Command = RenderCommand;
  // Planning (renderer_plan.cpp): what each visual asks for, and the frame's look.
  std::uint64_t Plan(World& world);
  void PlanImage(World& world, const DrawItem& item, const Image& image);
  void PlanLabel(const DrawItem& item, const Label& label);
  void PlanPanel(const DrawItem& item, const Panel& panel);
  Command& NextCommand();
  const TextureCache::Texture* TextureFor(World& world, const Command& c);
  bool FitsTexture(int w, int h);
  // Drawing (renderer.cpp): where each lands, then each part of the screen drawn again.
  void Locate(World& world);
  void Resolve(World& world, const SDL_Rect& part);
  void ResolvePicture(World& world, Command& c);
  void Issue(const SDL_Rect& part);
  void IssuePicture(const Command& c);
  void Copy(const TextureCache::Texture& t, const SDL_Rect& src, const SDL_Rect& dst, bool blend);

  SDL_Renderer* renderer_;
  TextureCache cache_;
  Occlusion occlusion_;
  bool keepsPicture_ = false;    // a software target: what is not drawn again stays
  std::vector<DrawItem> items_;  // reused frame to frame
  std::vector<Command> commands_;
  std::size_t used_ = 0;                   // commands_ in use this frame
  std::vector<Drawn> onScreen_, drawing_;  // the frame on screen, the one being drawn
  std::vector<SDL_Rect> parts_;            // the parts of the screen drawn again
  SDL_Rect part_{};                        // the one being drawn
  bool whole_ = true;                      // the last frame was drawn whole
  std::optional<std::uint64_t> lastSignature_;
  int screenW_ = 0, screenH_ = 0;
  bool clear_ = true;
  FrameStats stats_;
  int maxTexture_ = 8192;
  bool loggedTooBig_ = false;
};

}  // namespace engine::sdl
