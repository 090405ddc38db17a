// Drawing a planned frame: where each visual lands, what changed since the frame on screen,
// and, for each part of the screen drawn again, what shows of each visual there.
#include "engine/sdl/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// The whole pixels a stretched rectangle touches.
SDL_Rect Enclosing(const SDL_FRect& r) {
  // Near edges round down and far edges up: x 10.3 with width 5.2 ends at 15.5, which gives x 10
  // and width 6.
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  return {x0, y0, static_cast<int>(std::ceil(r.x + r.w)) - x0,
          static_cast<int>(std::ceil(r.y + r.h)) - y0};
}

// The whole pixels a stretched rectangle surely fills.
SDL_Rect Inside(const SDL_FRect& r) {
  // One more pixel is given up on each side after rounding inward, so a filtered edge never counts
  // as covering what lies below it. From 10.3 to 15.5 this leaves x 12 and width 2.
  const int x0 = static_cast<int>(std::ceil(r.x)) + 1, y0 = static_cast<int>(std::ceil(r.y)) + 1;
  return {x0, y0, std::max(0, static_cast<int>(std::floor(r.x + r.w)) - 1 - x0),
          std::max(0, static_cast<int>(std::floor(r.y + r.h)) - 1 - y0)};
}

std::size_t Area(const SDL_Rect& r) {
  return static_cast<std::size_t>(std::max(0, r.w)) * static_cast<std::size_t>(std::max(0, r.h));
}

// Pixels of `r` inside `part`.
std::size_t Within(const SDL_Rect& r, const SDL_Rect& part) {
  SDL_Rect in;
  return SDL_IntersectRect(&r, &part, &in) ? Area(in) : 0;
}

// Rectangles that only share an edge do not meet, and an empty one meets nothing; Locate empties
// the bounds of whatever has no place on the screen, and this drops it in Resolve.
bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
         a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::size_t reserveBytes, std::uint32_t targetFormat)
    : renderer_(renderer), cache_(renderer, reserveBytes, [renderer, targetFormat] {
        // Opaque pictures in the target's own format copy as plain memory.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format = targetFormat ? targetFormat
                              : window     ? SDL_GetWindowPixelFormat(window)
                                           : 0;
        // Any format but RGB888, an unknown one (0) included, ends up as ARGB8888.
        return format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
      }()) {
  SDL_RendererInfo info;
  // A size of 0 tells no limit, so the default stays. The smaller side is kept because FitsTexture
  // holds both width and height against one number.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  // Only a software renderer is counted on to keep its pixels from frame to frame; with the others
  // Draw makes every changed frame whole.
  keepsPicture_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() = default;

void Renderer::ClearCache() {
  cache_.Clear();
  // The signature says nothing about which textures exist, so it is forgotten here to make the
  // next Draw run.
  Invalidate();
}

bool Renderer::Draw(World& world) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool resized = w != screenW_ || h != screenH_;
  // Stored before Plan, which mixes the screen size into the signature, and before Locate, which
  // clips to it.
  screenW_ = w;
  screenH_ = h;
  world.DrawList(items_);
  const std::uint64_t signature = Plan(world);
  // A skipped frame returns before BeginFrame and the reset of the stats, so the cache and
  // LastFrame() stay as the last drawn frame left them.
  if (!resized && lastSignature_ == signature) return false;
  // Drawing in parts needs a target that still holds the last frame at this size. After Invalidate
  // there is no signature, which also asks for the whole screen.
  whole_ = !keepsPicture_ || resized || !lastSignature_;
  lastSignature_ = signature;

  cache_.BeginFrame();
  stats_ = {};
  Locate(world);
  // Pictures of the old size are not drawn again: they go before the new ones are made.
  if (resized) cache_.DropUnused();
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  // Locate has filled drawing_ by now; its looks and bounds are held against those of the frame on
  // screen to find the parts that differ.
  parts_ = whole_ ? std::vector<SDL_Rect>{screen} : Damage(onScreen_, drawing_, screen);
  // A single part as large as the screen counts as whole, so Present takes the ordinary way.
  whole_ = whole_ || (parts_.size() == 1 && Area(parts_[0]) == Area(screen));
  // Resolve leaves its answers in the commands and in clear_, and the next part overwrites them,
  // so each part is issued before the next is resolved.
  for (const SDL_Rect& part : parts_) {
    Resolve(world, part);
    Issue(part);
  }
  // This frame becomes the one the next is compared with, and both vectors keep their storage.
  onScreen_.swap(drawing_);
  cache_.EndFrame();
  return true;
}

// Uses whole_ and parts_ as the last Draw left them, so it belongs after a Draw that returned
// true.
void Renderer::Present() {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (whole_ || !window) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // A software renderer draws into the window's surface: only the parts drawn again need
  // sending to the screen.
  SDL_RenderFlush(renderer_);
  SDL_UpdateWindowSurfaceRects(window, parts_.data(), static_cast<int>(parts_.size()));
}

// --- where each visual lands --------------------------------------------------------------

void Renderer::Locate(World& world) {
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  drawing_.resize(used_);
  for (std::size_t i = 0; i < used_; ++i) {
    Command& c = commands_[i];
    c.texture = nullptr;
    c.flip = false;
    switch (c.kind) {
      case Command::Kind::Screen:
        c.at = screen;
        break;
      case Command::Kind::Rect:
        // PlanPanel has already set dst for fills; an exact one holds whole numbers there, which
        // come through Enclosing unchanged.
        c.at = Enclosing(c.dst);
        break;
      case Command::Kind::Picture:
        // What is on screen stays cached, drawn again or not; labels are made here, since
        // their size is their text's.
        c.texture = c.sizeFromTexture ? TextureFor(world, c) : cache_.Find(c.key);
        // Without a texture a label has no size to be placed by, so it gets an empty rectangle.
        if (c.sizeFromTexture && (!c.texture || !c.texture->texture)) {
          c.at = {0, 0, 0, 0};
          break;
        }
        // Until here the size of a label is a stretch: a text 120 pixels wide at 0.5 becomes 60.
        // The look was taken earlier, in Plan, and PlanLabel writes the stretch anew for the next
        // frame.
        if (c.sizeFromTexture) c.size = {c.texture->width * c.size.x, c.texture->height * c.size.y};
        c.dst = sdl::Place(c.origin, c.pivot, c.size);
        c.flip = c.size.x < 0 || c.size.y < 0;
        if (c.exact && !c.flip) {
          // Only the position is rounded; the size comes from the texture or its key, so texture
          // and screen pixels match one to one. A left edge at 20.5 lands on 21.
          c.at = {static_cast<int>(std::round(c.dst.x)), static_cast<int>(std::round(c.dst.y)),
                  c.sizeFromTexture ? c.texture->width : c.key.width,
                  c.sizeFromTexture ? c.texture->height : c.key.height};
          c.dst = {float(c.at.x), float(c.at.y), float(c.at.w), float(c.at.h)};
        } else {
          c.at = Enclosing(c.dst);
        }
        // At the middle of a flip the width is 0, yet Enclosing can still give a sliver: x 10.3
        // with no width touches one pixel.
        if (c.size.x == 0 || c.size.y == 0) c.at = {0, 0, 0, 0};
        break;
    }
    if (!SDL_IntersectRect(&c.at, &screen, &c.bounds)) c.bounds = {0, 0, 0, 0};
    drawing_[i] = {c.look, c.bounds};
  }
}

// --- from the top down: what each one still shows in a part of the screen ----------------

void Renderer::Resolve(World& world, const SDL_Rect& part) {
  occlusion_.Reset(part);
  // Goes from the topmost command down, so occlusion_ already knows what lies above each one when
  // it is asked.
  for (std::size_t i = used_; i-- > 0;) {
    Command& c = commands_[i];
    c.shown = false;
    if (!Meets(c.bounds, part)) continue;
    switch (c.kind) {
      case Command::Kind::Screen:
        c.shown = !occlusion_.Hides(part);
        // Only full alpha hides what is below; a see-through overlay is drawn but covers nothing.
        if (c.shown && c.a == 255) occlusion_.Cover(part);
        break;
      case Command::Kind::Rect:
        if (c.exact) {
          // An exact fill is cut to what still shows of it. A stretched one is tested by the
          // pixels it touches but covers only those it surely fills.
          c.visible = occlusion_.Visible(c.at);
          c.shown = c.visible.w > 0;
          if (c.shown && c.a == 255) occlusion_.Cover(c.at);
        } else {
          c.shown = !occlusion_.Hides(c.at);
          if (c.shown && c.a == 255) occlusion_.Cover(Inside(c.dst));
        }
        break;
      case Command::Kind::Picture:
        ResolvePicture(world, c);
        break;
    }
    if (!c.shown) ++stats_.hidden;
  }
  // Where opaque visuals leave a gap, Issue first paints the part black, so old pixels do not show
  // through or get blended into again.
  clear_ = !occlusion_.Hides(part);
}

void Renderer::ResolvePicture(World& world, Command& c) {
  if (c.exact && !c.flip) {
    c.visible = occlusion_.Visible(c.at);
    if (c.visible.w <= 0) return;
    // Asked for only once something of the picture shows, so a hidden one that is not cached costs
    // no painting.
    if (!c.texture) c.texture = TextureFor(world, c);
    if (!c.texture || !c.texture->texture) return;
    const TextureCache::Texture& t = *c.texture;
    // In a pile of pictures with one place and one outline the lower ones are left out, even
    // though the corners above them are not opaque.
    if (t.corner > 0 && occlusion_.SameOutlineAbove(c.at, t.outline)) return;
    c.shown = true;
    if (c.a != 255) return;
    // Corner 0 covers the full rectangle and a positive corner goes to CoverCornered; a negative
    // one covers nothing, so what lies below is still drawn.
    if (t.corner == 0) occlusion_.Cover(c.at);
    if (t.corner > 0) occlusion_.CoverCornered(c.at, t.corner, t.outline);
    return;
  }
  // Stretched (a flip, a pop-in) or mirrored: drawn whole, filtered.
  if (occlusion_.Hides(c.at)) return;
  if (!c.texture) c.texture = TextureFor(world, c);
  if (!c.texture || !c.texture->texture) return;
  c.shown = true;
  if (c.a == 255 && c.texture->corner == 0) occlusion_.Cover(Inside(c.dst));
}

// --- from the bottom up: the copies -------------------------------------------------------

void Renderer::Issue(const SDL_Rect& part) {
  // What is not cut to the part by hand (stretched pictures, the overlay) is cut by SDL.
  SDL_RenderSetClipRect(renderer_, &part);
  // Kept for IssuePicture, which counts only the pixels of a stretched picture that fall inside
  // this part.
  part_ = part;
  // Stays true for the frame once one of its parts was cleared.
  stats_.cleared = stats_.cleared || clear_;
  if (clear_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &part);
  }
  // Draw order, bottom first: blending needs what lies below to be there already.
  for (std::size_t i = 0; i < used_; ++i) {
    const Command& c = commands_[i];
    if (!c.shown) continue;
    switch (c.kind) {
      case Command::Kind::Screen:
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &part);
        ++stats_.copies;
        (c.a == 255 ? stats_.copiedPixels : stats_.blendedPixels) += Area(part);
        break;
      case Command::Kind::Rect:
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (c.exact)
          SDL_RenderFillRect(renderer_, &c.visible);
        else
          SDL_RenderFillRectF(renderer_, &c.dst);
        ++stats_.copies;
        (c.a == 255 ? stats_.copiedPixels : stats_.blendedPixels) +=
            c.exact ? Area(c.visible) : Within(c.bounds, part);
        break;
      case Command::Kind::Picture:
        IssuePicture(c);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::Copy(const TextureCache::Texture& t, const SDL_Rect& src, const SDL_Rect& dst,
                    bool blend) {
  // The blend mode stays on the texture, and pieces of one picture can differ in it, so it is set
  // for every copy.
  SDL_SetTextureBlendMode(t.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, t.texture, &src, &dst);
  ++stats_.copies;
  (blend ? stats_.blendedPixels : stats_.copiedPixels) += Area(dst);
}

void Renderer::IssuePicture(const Command& c) {
  const TextureCache::Texture& t = *c.texture;
  // Tint and alpha also stay on the cached texture, which several commands can share, so each sets
  // its own.
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  const bool opaque = t.corner == 0 && c.a == 255;
  if (c.exact && !c.flip) {
    // Locate made these whole numbers, so the casts lose nothing. The visible part is then moved
    // into the texture: with the picture at 100 and its visible part from 130, the copy starts at
    // texture pixel 30.
    const int left = static_cast<int>(c.dst.x), top = static_cast<int>(c.dst.y);
    const SDL_Rect part{c.visible.x - left, c.visible.y - top, c.visible.w, c.visible.h};
    // At full alpha each piece says for itself whether it needs blending. Below that every pixel
    // must blend, and one copy does for all.
    if (t.corner > 0 && c.a == 255) {
      CopyPiece pieces[7];
      const int n = SplitAtCorners(part, t.width, t.height, t.corner, pieces);
      for (int i = 0; i < n; ++i) {
        const SDL_Rect& src = pieces[i].rect;
        Copy(t, src, {src.x + left, src.y + top, src.w, src.h}, pieces[i].blend);
      }
      return;
    }
    Copy(t, part, c.visible, !opaque);
    return;
  }
  SDL_SetTextureBlendMode(t.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Place has made the sizes in dst positive, so the mirroring is read from the signs of the
  // command's size; two negative signs flip both ways.
  const int flip =
      (c.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (flip)
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &c.dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &c.dst);
  ++stats_.copies;
  (opaque ? stats_.copiedPixels : stats_.blendedPixels) += Within(c.bounds, part_);
}

}  // namespace engine::sdl
