// Planning a frame: what texture, size, place and tint each visual asks for, and the look
// of the whole frame as one number.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/log.h"
#include "engine/sdl/renderer.h"

namespace engine::sdl {
namespace {

// Rounds to the nearest step and clamps: 0.5 gives 128, and 1.2 gives 255.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.f), 0l, 255l));
}

// Red sits in the top byte and alpha in the lowest, so opaque red is 0xff0000ff. Unpack reads the
// same order; the two must change together.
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
  // Leaves both outputs unset; callers must drop the visual when this returns false.
  if (!node.rect) return false;
  const Rect r = node.LocalRect();
  *outSize = {r.w, r.h};
  *outPivot = node.rect->pivot;
  return true;
}

// Looks as numbers: what is drawn, where, and how.
struct Mixer {
  std::uint64_t value = 0xcbf29ce484222325ull;
  // Each step depends on the value so far, so the order of the numbers counts, as the order of
  // drawing does.
  void Mix(std::uint64_t v) {
    value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
    value *= 0x100000001b3ull;
  }
  // Mixes the float's bits, so even the smallest change of place or size is taken in; 0 and -0
  // count as different.
  void Mix(float v) { Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void Mix(Vec2 v) {
    Mix(v.x);
    Mix(v.y);
  }
};

std::uint64_t LookOf(const RenderCommand& c) {
  Mixer m;
  // Each field has bits of its own: the kind below 8, the two flags at 8 and 9, and the four
  // colour bytes from 16 to 47.
  m.Mix(static_cast<std::uint64_t>(c.kind) | std::uint64_t{c.sizeFromTexture} << 8 |
        std::uint64_t{c.exact} << 9 | std::uint64_t{c.r} << 16 | std::uint64_t{c.g} << 24 |
        std::uint64_t{c.b} << 32 | std::uint64_t{c.a} << 40);
  // An overlay has no place or key. Its slot may still hold those of an earlier command, and
  // mixing them in would make an unchanged overlay look changed.
  if (c.kind == RenderCommand::Kind::Screen) return m.value;
  if (c.kind == RenderCommand::Kind::Picture)
    m.Mix(static_cast<std::uint64_t>(TextureKeyHash{}(c.key)));
  m.Mix(c.origin);
  m.Mix(c.pivot);
  m.Mix(c.size);
  return m.value;
}

}  // namespace

// Slots come back with the values of an earlier frame, so a planner must set every field its kind
// uses. The vector may grow, so the reference holds only until the next call.
RenderCommand& Renderer::NextCommand() {
  if (used_ == commands_.size()) commands_.emplace_back();
  return commands_[used_++];
}

std::uint64_t Renderer::Plan(World& world) {
  used_ = 0;
  // Draw has filled items_ beforehand. Visuals that would not show take no slot, so they do not
  // alter the signature either.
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
      Command& c = NextCommand();
      c.kind = Command::Kind::Screen;
      c.sizeFromTexture = c.exact = false;
      c.r = Byte(overlay->color.r);
      c.g = Byte(overlay->color.g);
      c.b = Byte(overlay->color.b);
      c.a = Byte(alpha);
    }
  }
  Mixer frame;
  // Width in the upper half, height in the lower; the unsigned cast keeps a sign from spreading
  // into the width.
  frame.Mix(static_cast<std::uint64_t>(screenW_) << 32 | static_cast<std::uint32_t>(screenH_));
  for (std::size_t i = 0; i < used_; ++i) {
    // Taken before Locate runs, while a label's size is still its stretch; Locate hands the look
    // on for comparing frames.
    commands_[i].look = LookOf(commands_[i]);
    frame.Mix(commands_[i].look);
  }
  return frame.value;
}

// A size that rounds to 0 is refused silently. One beyond the limit is logged, but just the first
// time, because planning runs for every frame.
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
  // The texture is sized by the layout scale and shown by the item's own scale, so an animation
  // keeps its key: 100 units at layout scale 1.5 and scale 0.75 use a 150 pixel texture drawn 75
  // wide.
  const int w = Pixels(size.x, item.layoutScale.x), h = Pixels(size.y, item.layoutScale.y);
  if (!FitsTexture(w, h)) return;
  const SpriteBook::Sprite* sprite = world.sprites().Get(image.sprite);
  if (!sprite || !sprite->paint) return;
  // Taken after the last early return, so no half-filled command is left in the plan.
  Command& c = NextCommand();
  c.kind = Command::Kind::Picture;
  c.key = TextureKey::Sprite(image.sprite, w, h);
  c.origin = item.origin;
  c.pivot = pivot;
  c.size = size * item.scale;
  c.sizeFromTexture = false;
  // The scales must be equal, not just close: any animation takes the filtered way. A mirrored
  // layout can be exact too, which is why drawing also checks flip.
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
  // Never below 1 pixel, however small the scale.
  const int fontPx = std::max(1, Pixels(label.fontSize, item.layoutScale.y));
  // 0 is kept for labels without a width, so a width that rounds to 0 becomes 1 instead.
  const int wrapPx = label.width > 0 ? std::max(1, Pixels(label.width, item.layoutScale.x)) : 0;
  // The label's alpha stays out of the key, so a fading label keeps one texture and fades by the
  // command's alpha.
  const Color opaque{label.color.r, label.color.g, label.color.b, 1};
  Command& c = NextCommand();
  c.kind = Command::Kind::Picture;
  c.key = TextureKey::Text(label.text, fontPx, PackRgba(opaque), wrapPx, label.align, label.bold);
  c.origin = item.origin;
  c.pivot = label.pivot;
  // Text is made at the layout size; animation stretches it by the ratio of the two scales.
  c.size = {item.layoutScale.x != 0 ? item.scale.x / item.layoutScale.x : 0,
            item.layoutScale.y != 0 ? item.scale.y / item.layoutScale.y : 0};
  c.sizeFromTexture = true;
  c.exact = item.scale == item.layoutScale;
  // The colour is already painted into the text, so the tint is white; tinting again would darken
  // it.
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
  // Under uneven scales the radius and border follow the smaller one: a radius of 10 at scales 1.5
  // and 1 is 10 pixels.
  const float unitPx = std::min(std::abs(item.layoutScale.x), std::abs(item.layoutScale.y));
  const int radiusPx = static_cast<int>(std::lround(panel.radius * unitPx));
  const int borderPx = static_cast<int>(std::lround(panel.borderWidth * unitPx));
  const bool plain = radiusPx <= 0 && borderPx <= 0;
  // A plain panel is a fill, so the limit on texture sizes does not hold for it.
  if (!plain && !FitsTexture(w, h)) return;
  Command& c = NextCommand();
  c.origin = item.origin;
  c.pivot = pivot;
  c.size = size * item.scale;
  c.sizeFromTexture = false;
  c.exact = item.scale == item.layoutScale;
  if (plain) {
    // A plain rectangle needs no texture at all.
    c.kind = Command::Kind::Rect;
    // Set here because Locate works out dst only for pictures.
    c.dst = Place(c.origin, c.pivot, c.size);
    if (c.exact) c.dst = {std::round(c.dst.x), std::round(c.dst.y), float(w), float(h)};
    c.r = Byte(panel.color.r);
    c.g = Byte(panel.color.g);
    c.b = Byte(panel.color.b);
    // Nothing is painted in beforehand here, so the colour's alpha goes into the fill: 0.5 times
    // 0.5 gives 64.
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
  // Hidden pictures were never asked for, so a miss here is ordinary, and the texture is made now
  // under the same key.
  if (const TextureCache::Texture* t = cache_.Find(c.key)) return t;
  const TextureKey& k = c.key;
  switch (k.kind) {
    case TextureKey::Kind::Sprite: {
      const SpriteBook::Sprite* sprite = world.sprites().Get(k.id);
      if (!sprite || !sprite->paint) return nullptr;
      return cache_.Paint(c.key, sprite->paint, k.width, k.height);
    }
    case TextureKey::Kind::Text: {
      paint::TextStyle style;
      // A text key holds its font pixels in id and its wrap width in width; extra is twice the
      // alignment plus 1 for bold, so 5 means alignment 2, bold.
      style.sizePx = static_cast<float>(k.id);
      style.color = Unpack(k.colour);
      style.align = static_cast<TextAlign>(k.extra / 2);
      style.wrapWidth = static_cast<float>(k.width);
      style.bold = (k.extra & 1) != 0;
      paint::Bitmap bitmap = paint::RenderText(k.text, style);
      return cache_.Add(c.key, bitmap);
    }
    case TextureKey::Kind::Panel:
      break;
  }
  // Only panels get this far; their keys hold the radius in id and the border in extra.
  const int w = k.width, h = k.height, radiusPx = k.id, borderPx = k.extra;
  const Color fill = Unpack(k.colour), border = Unpack(k.colour2);
  return cache_.Paint(
      c.key,
      [=](PaintContext& pc) {
        // The border takes at most half the shorter side, so the inner rectangle never turns
        // negative: in a panel of 20 by 10 a border of 8 becomes 5.
        const double b = std::min<double>(borderPx, std::min(w, h) / 2.0);
        // The inner corner shrinks by the border, so the ring keeps its thickness round the bend:
        // radius 12 with border 3 leaves 9.
        const double inner = std::max(0.0, radiusPx - b);
        paint::RoundedRectPath(pc.cr, b, b, w - 2 * b, h - 2 * b, inner);
        paint::SetColor(pc.cr, fill);
        cairo_fill(pc.cr);
        if (b > 0) {
          // The border is the ring between the outline and the fill, so a see-through fill
          // does not show the border colour beneath it.
          cairo_set_fill_rule(pc.cr, CAIRO_FILL_RULE_EVEN_ODD);
          paint::RoundedRectPath(pc.cr, 0, 0, w, h, radiusPx);
          paint::RoundedRectPath(pc.cr, b, b, w - 2 * b, h - 2 * b, inner);
          paint::SetColor(pc.cr, border);
          cairo_fill(pc.cr);
        }
      },
      w, h);
}

}  // namespace engine::sdl
