#include "engine/sdl/renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.f), 0l, 255l));
}

std::uint32_t PackRgba(Color c) {
  return (std::uint32_t{Byte(c.r)} << 24) | (std::uint32_t{Byte(c.g)} << 16) |
         (std::uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

Color Unpack(std::uint32_t v) {
  return {((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f,
          (v & 0xff) / 255.f};
}

int Pixels(float units, float scale) {
  return static_cast<int>(std::lround(std::abs(units * scale)));
}

// The size and pivot a visual takes: its own, or its node's layout rectangle.
bool VisualBox(const Node& node, bool fitRect, Vec2 size, Vec2 pivot, Vec2* outSize,
               Vec2* outPivot) {
  if (!fitRect) {
    *outSize = size;
    *outPivot = pivot;
    return true;
  }
  if (!node.rect) return false;
  const Rect r = node.LocalRect();
  *outSize = {r.w, r.h};
  *outPivot = node.rect->pivot;
  return true;
}

// The node's position is the pivot point; screen y grows downward while node y grows
// upward, so the pivot's y fraction counts from the bottom. A negative size mirrors.
SDL_FRect Place(Vec2 origin, Vec2 pivot, Vec2 size) {
  const float x0 = origin.x - pivot.x * size.x;
  const float y0 = origin.y - (1 - pivot.y) * size.y;
  return {std::min(x0, x0 + size.x), std::min(y0, y0 + size.y), std::abs(size.x), std::abs(size.y)};
}

// The whole pixels a stretched rectangle touches.
SDL_Rect Enclosing(const SDL_FRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  return {x0, y0, static_cast<int>(std::ceil(r.x + r.w)) - x0,
          static_cast<int>(std::ceil(r.y + r.h)) - y0};
}

// The whole pixels a stretched rectangle surely fills.
SDL_Rect Inside(const SDL_FRect& r) {
  const int x0 = static_cast<int>(std::ceil(r.x)) + 1, y0 = static_cast<int>(std::ceil(r.y)) + 1;
  return {x0, y0, std::max(0, static_cast<int>(std::floor(r.x + r.w)) - 1 - x0),
          std::max(0, static_cast<int>(std::floor(r.y + r.h)) - 1 - y0)};
}

std::size_t Area(const SDL_Rect& r) {
  return static_cast<std::size_t>(std::max(0, r.w)) * static_cast<std::size_t>(std::max(0, r.h));
}

// What the frame will look like, as one number: what is drawn, where, and how.
struct Signature {
  std::uint64_t value = 0xcbf29ce484222325ull;
  void Mix(std::uint64_t v) {
    value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
    value *= 0x100000001b3ull;
  }
  void Mix(float v) { Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void Mix(Vec2 v) {
    Mix(v.x);
    Mix(v.y);
  }
};

}  // namespace

struct Renderer::Command {
  enum class Kind : std::uint8_t { Picture, Rect, Screen };
  Kind kind = Kind::Picture;
  TextureKey key;
  Vec2 origin, pivot;
  Vec2 size;                     // on screen, signed; labels: the stretch of the text's own
  bool sizeFromTexture = false;  // labels know their size once their text is made
  bool exact = false;            // drawn at its own pixel size: snapped, never filtered
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  // the tint and alpha, or the fill
  // Worked out from the top down:
  const TextureCache::Texture* texture = nullptr;
  SDL_FRect dst{};
  SDL_Rect visible{};  // exact pictures and fills: the part left to draw
  bool flip = false;
  bool shown = false;
};

Renderer::Renderer(SDL_Renderer* renderer, std::size_t reserveBytes)
    : renderer_(renderer), cache_(renderer, reserveBytes, [renderer] {
        // Opaque pictures in the window's own format copy as plain memory.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : 0;
        return format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
      }()) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
}

Renderer::~Renderer() = default;

void Renderer::ClearCache() {
  cache_.Clear();
  Invalidate();
}

bool Renderer::Draw(World& world) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool resized = w != screenW_ || h != screenH_;
  screenW_ = w;
  screenH_ = h;
  world.DrawList(items_);
  std::uint64_t signature = 0;
  Plan(world, signature);
  if (!resized && lastSignature_ == signature) return false;
  lastSignature_ = signature;

  cache_.BeginFrame();
  stats_ = {};
  Resolve(world);
  Issue();
  if (resized) cache_.DropUnused();
  cache_.EndFrame();
  return true;
}

// --- planning: what each visual asks for -------------------------------------------------

void Renderer::Plan(World& world, std::uint64_t& signature) {
  used_ = 0;
  for (const DrawItem& item : items_) {
    if (const auto* image = std::get_if<Image>(item.visual)) {
      PlanImage(world, item, *image);
    } else if (const auto* label = std::get_if<Label>(item.visual)) {
      PlanLabel(item, *label);
    } else if (const auto* panel = std::get_if<Panel>(item.visual)) {
      PlanPanel(item, *panel);
    } else if (const auto* overlay = std::get_if<Overlay>(item.visual)) {
      const float alpha = overlay->color.a * overlay->alpha;
      if (alpha <= 0) continue;
      if (used_ == commands_.size()) commands_.emplace_back();
      Command& c = commands_[used_++];
      c.kind = Command::Kind::Screen;
      c.sizeFromTexture = c.exact = false;
      c.r = Byte(overlay->color.r);
      c.g = Byte(overlay->color.g);
      c.b = Byte(overlay->color.b);
      c.a = Byte(alpha);
    }
  }
  Signature s;
  s.Mix(static_cast<std::uint64_t>(screenW_) << 32 | static_cast<std::uint32_t>(screenH_));
  const TextureKeyHash hash;
  for (std::size_t i = 0; i < used_; ++i) {
    const Command& c = commands_[i];
    s.Mix(static_cast<std::uint64_t>(c.kind) | std::uint64_t{c.sizeFromTexture} << 8 |
          std::uint64_t{c.exact} << 9 | std::uint64_t{c.r} << 16 | std::uint64_t{c.g} << 24 |
          std::uint64_t{c.b} << 32 | std::uint64_t{c.a} << 40);
    if (c.kind == Command::Kind::Screen) continue;
    if (c.kind == Command::Kind::Picture) s.Mix(static_cast<std::uint64_t>(hash(c.key)));
    s.Mix(c.origin);
    s.Mix(c.pivot);
    s.Mix(c.size);
  }
  signature = s.value;
}

bool Renderer::FitsTexture(int w, int h) {
  if (w >= 1 && h >= 1 && w <= maxTexture_ && h <= maxTexture_) return true;
  if (w >= 1 && h >= 1 && !loggedTooBig_) {
    loggedTooBig_ = true;
    Log::Warn("sdl: a ", w, "x", h, " picture is larger than textures can be (", maxTexture_,
              "); it is left out");
  }
  return false;
}

void Renderer::PlanImage(World& world, const DrawItem& item, const Image& image) {
  if (image.sprite == kNoSprite) return;
  const float alpha = image.color.a * item.alpha;
  if (alpha <= 0) return;
  Vec2 size, pivot;
  if (!VisualBox(*item.node, image.fitRect, image.size, image.pivot, &size, &pivot)) return;
  const int w = Pixels(size.x, item.layoutScale.x), h = Pixels(size.y, item.layoutScale.y);
  if (!FitsTexture(w, h)) return;
  const SpriteBook::Sprite* sprite = world.sprites().Get(image.sprite);
  if (!sprite || !sprite->paint) return;
  if (used_ == commands_.size()) commands_.emplace_back();
  Command& c = commands_[used_++];
  c.kind = Command::Kind::Picture;
  c.key = TextureKey::Sprite(image.sprite, w, h);
  c.origin = item.origin;
  c.pivot = pivot;
  c.size = size * item.scale;
  c.sizeFromTexture = false;
  c.exact = item.scale == item.layoutScale;
  c.r = Byte(image.color.r);
  c.g = Byte(image.color.g);
  c.b = Byte(image.color.b);
  c.a = Byte(alpha);
}

void Renderer::PlanLabel(const DrawItem& item, const Label& label) {
  if (label.text.empty()) return;
  const float alpha = label.color.a * item.alpha;
  if (alpha <= 0) return;
  const int fontPx = std::max(1, Pixels(label.fontSize, item.layoutScale.y));
  const int wrapPx = label.width > 0 ? std::max(1, Pixels(label.width, item.layoutScale.x)) : 0;
  const Color opaque{label.color.r, label.color.g, label.color.b, 1};
  if (used_ == commands_.size()) commands_.emplace_back();
  Command& c = commands_[used_++];
  c.kind = Command::Kind::Picture;
  c.key = TextureKey::Text(label.text, fontPx, PackRgba(opaque), wrapPx, label.align, label.bold);
  c.origin = item.origin;
  c.pivot = label.pivot;
  // Text is made at the layout size; animation stretches it by the ratio of the two scales.
  c.size = {item.layoutScale.x != 0 ? item.scale.x / item.layoutScale.x : 0,
            item.layoutScale.y != 0 ? item.scale.y / item.layoutScale.y : 0};
  c.sizeFromTexture = true;
  c.exact = item.scale == item.layoutScale;
  c.r = c.g = c.b = 255;
  c.a = Byte(alpha);
}

void Renderer::PlanPanel(const DrawItem& item, const Panel& panel) {
  const float alpha = item.alpha;  // the panel's own; its colours' alpha is painted in
  if (alpha <= 0) return;
  Vec2 size, pivot;
  if (!VisualBox(*item.node, panel.fitRect, panel.size, panel.pivot, &size, &pivot)) return;
  const int w = Pixels(size.x, item.layoutScale.x), h = Pixels(size.y, item.layoutScale.y);
  if (w < 1 || h < 1) return;
  const float unitPx = std::min(std::abs(item.layoutScale.x), std::abs(item.layoutScale.y));
  const int radiusPx = static_cast<int>(std::lround(panel.radius * unitPx));
  const int borderPx = static_cast<int>(std::lround(panel.borderWidth * unitPx));
  const bool plain = radiusPx <= 0 && borderPx <= 0;
  if (!plain && !FitsTexture(w, h)) return;
  if (used_ == commands_.size()) commands_.emplace_back();
  Command& c = commands_[used_++];
  c.origin = item.origin;
  c.pivot = pivot;
  c.size = size * item.scale;
  c.sizeFromTexture = false;
  c.exact = item.scale == item.layoutScale;
  if (plain) {
    // A plain rectangle needs no texture at all.
    c.kind = Command::Kind::Rect;
    c.dst = Place(c.origin, c.pivot, c.size);
    if (c.exact) c.dst = {std::round(c.dst.x), std::round(c.dst.y), float(w), float(h)};
    c.r = Byte(panel.color.r);
    c.g = Byte(panel.color.g);
    c.b = Byte(panel.color.b);
    c.a = Byte(panel.color.a * alpha);
    return;
  }
  c.kind = Command::Kind::Picture;
  c.key = TextureKey::Panel(w, h, radiusPx, borderPx, PackRgba(panel.color),
                            PackRgba(panel.borderColor));
  c.r = c.g = c.b = 255;
  c.a = Byte(alpha);
}

const TextureCache::Texture* Renderer::TextureFor(World& world, const Command& c) {
  if (const TextureCache::Texture* t = cache_.Find(c.key)) return t;
  const TextureKey& k = c.key;
  paint::Bitmap bitmap;
  switch (k.kind) {
    case TextureKey::Kind::Sprite: {
      const SpriteBook::Sprite* sprite = world.sprites().Get(k.id);
      if (!sprite || !sprite->paint) return nullptr;
      bitmap = paint::Render(sprite->paint, k.width, k.height);
      break;
    }
    case TextureKey::Kind::Text: {
      paint::TextStyle style;
      style.sizePx = static_cast<float>(k.id);
      style.color = Unpack(k.colour);
      style.align = static_cast<TextAlign>(k.extra / 2);
      style.wrapWidth = static_cast<float>(k.width);
      style.bold = (k.extra & 1) != 0;
      bitmap = paint::RenderText(k.text, style);
      break;
    }
    case TextureKey::Kind::Panel: {
      const int w = k.width, h = k.height, radiusPx = k.id, borderPx = k.extra;
      const Color fill = Unpack(k.colour), border = Unpack(k.colour2);
      bitmap = paint::Render(
          [&](PaintContext& pc) {
            const double b = std::min<double>(borderPx, std::min(w, h) / 2.0);
            const double inner = std::max(0.0, radiusPx - b);
            paint::RoundedRectPath(pc.cr, b, b, w - 2 * b, h - 2 * b, inner);
            paint::SetColor(pc.cr, fill);
            cairo_fill(pc.cr);
            if (b > 0) {
              // The border is the ring between the outline and the fill, so a see-through
              // fill does not show the border colour beneath it.
              cairo_set_fill_rule(pc.cr, CAIRO_FILL_RULE_EVEN_ODD);
              paint::RoundedRectPath(pc.cr, 0, 0, w, h, radiusPx);
              paint::RoundedRectPath(pc.cr, b, b, w - 2 * b, h - 2 * b, inner);
              paint::SetColor(pc.cr, border);
              cairo_fill(pc.cr);
            }
          },
          w, h);
      break;
    }
  }
  return cache_.Add(c.key, bitmap);
}

// --- from the top down: what each one still shows ---------------------------------------

void Renderer::Resolve(World& world) {
  occlusion_.Reset(screenW_, screenH_);
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  for (std::size_t i = used_; i-- > 0;) {
    Command& c = commands_[i];
    c.shown = false;
    switch (c.kind) {
      case Command::Kind::Screen:
        c.shown = !occlusion_.Hides(screen);
        if (c.shown && c.a == 255) occlusion_.Cover(screen);
        break;
      case Command::Kind::Rect:
        if (c.exact) {
          c.visible = occlusion_.Visible(Enclosing(c.dst));
          c.shown = c.visible.w > 0;
          if (c.shown && c.a == 255) occlusion_.Cover(Enclosing(c.dst));
        } else {
          c.shown = !occlusion_.Hides(Enclosing(c.dst));
          if (c.shown && c.a == 255) occlusion_.Cover(Inside(c.dst));
        }
        break;
      case Command::Kind::Picture:
        ResolvePicture(world, c);
        break;
    }
    if (!c.shown) ++stats_.hidden;
  }
  clear_ = !occlusion_.Hides(screen);
}

void Renderer::ResolvePicture(World& world, Command& c) {
  c.texture = nullptr;
  if (c.sizeFromTexture) {
    c.texture = TextureFor(world, c);
    if (!c.texture || !c.texture->texture) return;
    c.size = {c.texture->width * c.size.x, c.texture->height * c.size.y};
  }
  if (c.size.x == 0 || c.size.y == 0) return;
  c.dst = Place(c.origin, c.pivot, c.size);
  c.flip = c.size.x < 0 || c.size.y < 0;
  if (c.exact && !c.flip) {
    const SDL_Rect at{static_cast<int>(std::round(c.dst.x)), static_cast<int>(std::round(c.dst.y)),
                      c.sizeFromTexture ? c.texture->width : c.key.width,
                      c.sizeFromTexture ? c.texture->height : c.key.height};
    c.visible = occlusion_.Visible(at);
    if (c.visible.w <= 0) return;
    if (!c.texture) c.texture = TextureFor(world, c);
    if (!c.texture || !c.texture->texture) return;
    const TextureCache::Texture& t = *c.texture;
    if (t.corner > 0 && occlusion_.SameOutlineAbove(at, t.outline)) return;
    c.dst = {float(at.x), float(at.y), float(at.w), float(at.h)};
    c.shown = true;
    if (c.a != 255) return;
    if (t.corner == 0) occlusion_.Cover(at);
    if (t.corner > 0) occlusion_.CoverCornered(at, t.corner, t.outline);
    return;
  }
  // Stretched (a flip, a pop-in) or mirrored: drawn whole, filtered.
  if (occlusion_.Hides(Enclosing(c.dst))) return;
  if (!c.texture) c.texture = TextureFor(world, c);
  if (!c.texture || !c.texture->texture) return;
  c.shown = true;
  if (c.a == 255 && c.texture->corner == 0) occlusion_.Cover(Inside(c.dst));
}

// --- from the bottom up: the copies -------------------------------------------------------

void Renderer::Issue() {
  stats_.cleared = clear_;
  if (clear_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  for (std::size_t i = 0; i < used_; ++i) {
    const Command& c = commands_[i];
    if (!c.shown) continue;
    switch (c.kind) {
      case Command::Kind::Screen:
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, nullptr);
        ++stats_.copies;
        (c.a == 255 ? stats_.copiedPixels : stats_.blendedPixels) += Area(screen);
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
            Area(c.exact ? c.visible : Enclosing(c.dst));
        break;
      case Command::Kind::Picture:
        IssuePicture(c);
        break;
    }
  }
}

void Renderer::Copy(const TextureCache::Texture& t, const SDL_Rect& src, const SDL_Rect& dst,
                    bool blend) {
  SDL_SetTextureBlendMode(t.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, t.texture, &src, &dst);
  ++stats_.copies;
  (blend ? stats_.blendedPixels : stats_.copiedPixels) += Area(dst);
}

void Renderer::IssuePicture(const Command& c) {
  const TextureCache::Texture& t = *c.texture;
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  const bool opaque = t.corner == 0 && c.a == 255;
  if (c.exact && !c.flip) {
    const int left = static_cast<int>(c.dst.x), top = static_cast<int>(c.dst.y);
    const SDL_Rect part{c.visible.x - left, c.visible.y - top, c.visible.w, c.visible.h};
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
  const int flip =
      (c.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (flip)
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &c.dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &c.dst);
  ++stats_.copies;
  (opaque ? stats_.copiedPixels : stats_.blendedPixels) += Area(Enclosing(c.dst));
}

}  // namespace engine::sdl
