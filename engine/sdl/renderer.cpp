#include "engine/sdl/renderer.h"

#include <algorithm>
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

}  // namespace

// Where one texture goes on screen. The node's position is the pivot point; screen y grows
// downward while node y grows upward, so the pivot's y fraction counts from the bottom.
struct Renderer::Placement {
  Vec2 origin;
  Vec2 pivot;
  Vec2 size;   // on screen, signed: a negative size mirrors the picture
  bool exact;  // drawn at its own pixel size: snapped to whole pixels, never filtered
};

Renderer::Renderer(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), cache_(renderer, budgetBytes) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
}

void Renderer::Draw(World& world) {
  cache_.BeginFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  world.DrawList(items_);
  for (const DrawItem& item : items_) {
    if (const auto* image = std::get_if<Image>(item.visual)) {
      DrawImage(world, item, *image);
    } else if (const auto* label = std::get_if<Label>(item.visual)) {
      DrawLabel(item, *label);
    } else if (const auto* panel = std::get_if<Panel>(item.visual)) {
      DrawPanel(item, *panel);
    } else if (const auto* overlay = std::get_if<Overlay>(item.visual)) {
      DrawOverlay(*overlay);
    }
  }
  cache_.EndFrame();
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

void Renderer::DrawImage(World& world, const DrawItem& item, const Image& image) {
  if (image.sprite == kNoSprite) return;
  const float alpha = image.color.a * item.alpha;
  if (alpha <= 0) return;
  Vec2 size, pivot;
  if (!VisualBox(*item.node, image.fitRect, image.size, image.pivot, &size, &pivot)) return;
  const int w = Pixels(size.x, item.layoutScale.x), h = Pixels(size.y, item.layoutScale.y);
  if (!FitsTexture(w, h)) return;
  const TextureKey key = TextureKey::Sprite(image.sprite, w, h);
  const TextureCache::Texture* t = cache_.Find(key);
  if (!t) {
    const SpriteBook::Sprite* sprite = world.sprites().Get(image.sprite);
    if (!sprite || !sprite->paint) return;
    paint::Bitmap bitmap = paint::Render(sprite->paint, w, h);
    t = cache_.Add(key, bitmap);
  }
  const bool exact = item.scale == item.layoutScale;
  Blit(*t, {item.origin, pivot, size * item.scale, exact}, image.color, alpha);
}

void Renderer::DrawLabel(const DrawItem& item, const Label& label) {
  if (label.text.empty()) return;
  const float alpha = label.color.a * item.alpha;
  if (alpha <= 0) return;
  const int fontPx = std::max(1, Pixels(label.fontSize, item.layoutScale.y));
  const int wrapPx = label.width > 0 ? std::max(1, Pixels(label.width, item.layoutScale.x)) : 0;
  const Color opaque{label.color.r, label.color.g, label.color.b, 1};
  const TextureKey key =
      TextureKey::Text(label.text, fontPx, PackRgba(opaque), wrapPx, label.align, label.bold);
  const TextureCache::Texture* t = cache_.Find(key);
  if (!t) {
    paint::TextStyle style;
    style.sizePx = static_cast<float>(fontPx);
    style.color = opaque;
    style.align = label.align;
    style.wrapWidth = static_cast<float>(wrapPx);
    style.bold = label.bold;
    paint::Bitmap bitmap = paint::RenderText(label.text, style);
    t = cache_.Add(key, bitmap);
  }
  // Text is made at the layout size; animation stretches it by the ratio of the two scales.
  const Vec2 ratio{item.layoutScale.x != 0 ? item.scale.x / item.layoutScale.x : 0,
                   item.layoutScale.y != 0 ? item.scale.y / item.layoutScale.y : 0};
  const Vec2 size{t->width * ratio.x, t->height * ratio.y};
  Blit(*t, {item.origin, label.pivot, size, item.scale == item.layoutScale}, {1, 1, 1, 1}, alpha);
}

void Renderer::DrawPanel(const DrawItem& item, const Panel& panel) {
  const float alpha = item.alpha;  // the panel's own; its colours' alpha is painted in
  if (alpha <= 0) return;
  Vec2 size, pivot;
  if (!VisualBox(*item.node, panel.fitRect, panel.size, panel.pivot, &size, &pivot)) return;
  const int w = Pixels(size.x, item.layoutScale.x), h = Pixels(size.y, item.layoutScale.y);
  if (w < 1 || h < 1) return;
  const float unitPx = std::min(std::abs(item.layoutScale.x), std::abs(item.layoutScale.y));
  const int radiusPx = static_cast<int>(std::lround(panel.radius * unitPx));
  const int borderPx = static_cast<int>(std::lround(panel.borderWidth * unitPx));
  const Placement place{item.origin, pivot, size * item.scale, item.scale == item.layoutScale};

  if (radiusPx <= 0 && borderPx <= 0) {
    // A plain rectangle needs no texture at all.
    const float x0 = place.origin.x - place.pivot.x * place.size.x;
    const float y0 = place.origin.y - (1 - place.pivot.y) * place.size.y;
    SDL_FRect r{std::min(x0, x0 + place.size.x), std::min(y0, y0 + place.size.y),
                std::abs(place.size.x), std::abs(place.size.y)};
    if (place.exact) r = {std::round(r.x), std::round(r.y), float(w), float(h)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(panel.color.r), Byte(panel.color.g), Byte(panel.color.b),
                           Byte(panel.color.a * alpha));
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  if (!FitsTexture(w, h)) return;
  const TextureKey key = TextureKey::Panel(w, h, radiusPx, borderPx, PackRgba(panel.color),
                                           PackRgba(panel.borderColor));
  const TextureCache::Texture* t = cache_.Find(key);
  if (!t) {
    const Color fill = Unpack(key.colour), border = Unpack(key.colour2);
    paint::Bitmap bitmap = paint::Render(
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
    t = cache_.Add(key, bitmap);
  }
  Blit(*t, place, {1, 1, 1, 1}, alpha);
}

void Renderer::DrawOverlay(const Overlay& overlay) {
  const float alpha = overlay.color.a * overlay.alpha;
  if (alpha <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(overlay.color.r), Byte(overlay.color.g),
                         Byte(overlay.color.b), Byte(alpha));
  SDL_RenderFillRect(renderer_, nullptr);
}

void Renderer::Blit(const TextureCache::Texture& t, const Placement& p, Color tint, float alpha) {
  if (!t.texture || p.size.x == 0 || p.size.y == 0) return;
  const float x0 = p.origin.x - p.pivot.x * p.size.x;
  const float y0 = p.origin.y - (1 - p.pivot.y) * p.size.y;
  SDL_FRect dst{std::min(x0, x0 + p.size.x), std::min(y0, y0 + p.size.y), std::abs(p.size.x),
                std::abs(p.size.y)};
  if (p.exact) dst = {std::round(dst.x), std::round(dst.y), float(t.width), float(t.height)};
  SDL_SetTextureColorMod(t.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t.texture, Byte(alpha));
  SDL_SetTextureBlendMode(
      t.texture, t.opaque && Byte(alpha) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const int flip =
      (p.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (p.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (flip)
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

}  // namespace engine::sdl
