/*
 * Turns painted pictures into SDL textures and keeps them by key, so a picture is painted again
 * only after its entry has gone. A caller tries Find first and on a miss calls Add or Paint; both
 * measure where the picture is see-through, pick a pixel format from that, straighten the alpha
 * where needed and hand the texture to Keep, which stores it. Entries carry the number of the
 * frame that last used them, and a list orders them by age. BeginFrame must come before a frame's
 * lookups and EndFrame after them, since eviction spares what bears the current number.
 */
#include "engine/sdl/texture_cache.h"

#include <cstring>
#include <functional>
#include <iterator>

#include "engine/core/log.h"

namespace engine::sdl {

TextureKey TextureKey::Sprite(int sprite, int w, int h) {
  TextureKey k;
  k.kind = Kind::Sprite;
  k.id = sprite;
  k.width = w;
  k.height = h;
  return k;
}

TextureKey TextureKey::Text(const std::string& text, int fontPx, std::uint32_t rgb, int wrapPx,
                            TextAlign align, bool bold) {
  TextureKey k;
  k.kind = Kind::Text;
  k.id = fontPx;
  k.width = wrapPx;
  k.colour = rgb;
  // The low bit holds the weight and the rest the alignment, so no two pairs collide: alignment 1
  // in bold gives 3, alignment 2 in regular gives 4.
  k.extra = static_cast<int>(align) * 2 + (bold ? 1 : 0);
  k.text = text;
  return k;
}

TextureKey TextureKey::Panel(int w, int h, int radiusPx, int borderPx, std::uint32_t fill,
                             std::uint32_t border) {
  TextureKey k;
  k.kind = Kind::Panel;
  k.id = radiusPx;
  k.width = w;
  k.height = h;
  k.colour = fill;
  k.colour2 = border;
  k.extra = borderPx;
  return k;
}

// Mixes in each field that the defaulted equality compares. A field added to the key but not here
// would still be told apart, only with more collisions.
std::size_t TextureKeyHash::operator()(const TextureKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::uint64_t>(k.kind));
  mix(static_cast<std::uint32_t>(k.id));
  mix(static_cast<std::uint32_t>(k.width));
  mix(static_cast<std::uint32_t>(k.height));
  mix(k.colour);
  mix(k.colour2);
  mix(static_cast<std::uint32_t>(k.extra));
  return h;
}

namespace {

// Pixels in memory: a bitmap's, or a locked texture's.
struct Pixels {
  std::uint8_t* data;
  int width, height, stride;
};
Pixels Of(paint::Bitmap& b) {
  return {b.pixels.data(), b.width, b.height, b.stride};
}

// The stride counts bytes and may exceed four times the width, as a locked texture's pitch can, so
// rows are stepped by it and not by the width.
std::uint8_t* Word(const Pixels& b, int x, int y) {
  return b.data + static_cast<std::size_t>(y) * b.stride + x * 4u;
}
std::uint32_t Load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store(std::uint8_t* p, std::uint32_t v) {
  std::memcpy(p, &v, 4);
}

// A premultiplied channel `c` of alpha `a` made straight: Straight()[a][c], worked out once
// rather than divided out for every channel of every pixel.
using StraightTable = std::uint8_t[256][256];
const StraightTable& Straight() {
  static const StraightTable* table = [] {
    auto* t = new StraightTable[1];  // lives as long as the program
    // Row 0 stays unfilled: alpha 0 would divide by zero, and StraightenRect skips such pixels
    // before it looks here. For alpha 128 and channel 64 the entry is (64 * 255 + 64) / 128 = 128;
    // a channel above its alpha is capped at 255.
    for (std::uint32_t a = 1; a < 256; ++a)
      for (std::uint32_t c = 0; c < 256; ++c)
        (*t)[a][c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    return t;
  }();
  return *table;
}

// Covers x0 to x1 and y0 to y1, the ends excluded. The first pass must finish before the second,
// so that a colour borrowed from inside the rectangle is already straight.
void StraightenRect(const Pixels& b, int x0, int y0, int x1, int y1) {
  const StraightTable& table = Straight();
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = Word(b, x, y);
      const std::uint32_t v = Load(p);
      const std::uint32_t a = v >> 24;
      if (a == 0 || a == 255) continue;
      const std::uint8_t* straight = table[a];
      Store(p, (a << 24) | std::uint32_t{straight[(v >> 16) & 0xff]} << 16 |
                   std::uint32_t{straight[(v >> 8) & 0xff]} << 8 | straight[v & 0xff]);
    }
  }
  // Transparent pixels take an inked neighbour's colour (alpha stays 0). Only alpha is read
  // to choose, and alpha never changes here, so the order of the walk does not matter.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = Word(b, x, y);
      if (Load(p) >> 24) continue;
      const int nx[] = {x - 1, x + 1, x, x};
      const int ny[] = {y, y, y - 1, y + 1};
      for (int i = 0; i < 4; ++i) {
        // The limits are the whole picture's, not the rectangle's: a pixel on the inner edge of a
        // corner square may borrow from the opaque area beside it.
        if (nx[i] < 0 || ny[i] < 0 || nx[i] >= b.width || ny[i] >= b.height) continue;
        const std::uint32_t n = Load(Word(b, nx[i], ny[i]));
        if (n >> 24) {
          // Alpha stays 0, so this pixel is not taken for an inked one later, and the colour
          // spreads one pixel and no further.
          Store(p, n & 0x00ffffffu);
          break;
        }
      }
    }
  }
}

// A corner of 0 or -1 means the whole picture is walked, and so does one whose squares would
// overlap. Overlapping squares would straighten a pixel twice: channel 64 at alpha 128 becomes
// 128, and a second time 255.
void Straighten(const Pixels& b, int corner) {
  if (corner <= 0 || 2 * corner > std::min(b.width, b.height)) {
    StraightenRect(b, 0, 0, b.width, b.height);
    return;
  }
  const int c = corner, right = b.width - c, bottom = b.height - c;
  StraightenRect(b, 0, 0, c, c);
  StraightenRect(b, right, 0, b.width, c);
  StraightenRect(b, 0, bottom, c, b.height);
  StraightenRect(b, right, bottom, b.width, b.height);
}

}  // namespace

void StraightenAlpha(paint::Bitmap& bitmap, int corner) {
  Straighten(Of(bitmap), corner);
}

namespace {

// Where a picture's see-through pixels are. A card is opaque but for its rounded corners:
// knowing how far they reach lets its middle be copied without blending and lets a card
// hide what lies wholly under its opaque part.
struct Coverage {
  int corner = 0;
  std::uint64_t outline = 0;
};

// Finds the smallest corner squares that hold all the pixels not wholly opaque, and hashes those
// pixels' places and alpha. Colour is left out, so cards of one size and shape but different fill
// get the same outline. Straightening keeps alpha, so the result still holds afterwards.
Coverage Analyse(const Pixels& b) {
  Coverage c;
  const int limit = std::min(b.width, b.height) / 2;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 0x100000001b3ull; };
  mix(static_cast<std::uint64_t>(b.width) << 32 | static_cast<std::uint32_t>(b.height));
  for (int y = 0; y < b.height; ++y) {
    const std::uint8_t* row = b.data + static_cast<std::size_t>(y) * b.stride;
    const int fromEdgeY = std::min(y + 1, b.height - y);
    for (int x = 0; x < b.width; ++x) {
      std::uint32_t word;
      std::memcpy(&word, row + 4 * x, 4);
      const std::uint32_t alpha = word >> 24;
      if (alpha == 0xff) continue;
      // The pixel lies in the corner squares of side `need` and no smaller.
      const int need = std::max(std::min(x + 1, b.width - x), fromEdgeY);
      // In a 100 by 60 picture the limit is 30. Pixel (2, 5) needs max(3, 6) = 6 and fits a
      // corner; pixel (50, 0) needs 50, so it lies on an edge and the picture has no corner form.
      if (need > limit) return {-1, 0};
      c.corner = std::max(c.corner, need);
      mix((static_cast<std::uint64_t>(y) << 40) | (static_cast<std::uint64_t>(x) << 8) | alpha);
    }
  }
  c.outline = hash;
  return c;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t reserveBytes,
                           std::uint32_t opaqueFormat)
    : renderer_(renderer), reserve_(reserveBytes), opaqueFormat_(opaqueFormat) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
  Clear();
}

// The bytes are counted before the stamp changes, so a second use in the same frame adds nothing.
// Splicing moves the list node without invalidating e.age.
void TextureCache::Use(Entry& e) {
  if (e.lastFrame != frame_) frameBytes_ += e.bytes;
  e.lastFrame = frame_;
  ages_.splice(ages_.begin(), ages_, e.age);
}

// A hit may hold a null texture, which records an earlier failure; a null return means the key is
// absent. The pointer holds until the entry is dropped, even if the map grows.
const TextureCache::Texture* TextureCache::Find(const TextureKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  Use(it->second);
  return &it->second.texture;
}

const TextureCache::Texture* TextureCache::Add(const TextureKey& key, paint::Bitmap& bitmap) {
  Texture t;
  if (bitmap.width > 0 && bitmap.height > 0 && !bitmap.pixels.empty()) {
    const Coverage coverage = Analyse(Of(bitmap));
    // An opaque picture needs no straightening, as its channels are the same either way. Otherwise
    // this must precede the upload, which copies the pixels.
    if (coverage.corner != 0) Straighten(Of(bitmap), coverage.corner);
    const std::uint32_t format = coverage.corner == 0 ? opaqueFormat_ : SDL_PIXELFORMAT_ARGB8888;
    t.texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (t.texture && SDL_UpdateTexture(t.texture, nullptr, bitmap.pixels.data(), bitmap.stride)) {
      SDL_DestroyTexture(t.texture);
      t.texture = nullptr;
    }
    // The size is set even when the upload failed, so that Keep can name it in its warning.
    t.width = bitmap.width;
    t.height = bitmap.height;
    t.corner = coverage.corner;
    t.outline = coverage.outline;
  }
  return Keep(key, t);
}

const TextureCache::Texture* TextureCache::Paint(const TextureKey& key, const Painter& painter,
                                                 int width, int height) {
  // As many pixels as 512 by 512: 1280 by 720 (921600) is painted directly, 400 by 600 (240000)
  // goes through a bitmap.
  constexpr long kDirectPixels = 256 * 1024;
  if (software_ && opaqueFormat_ == SDL_PIXELFORMAT_RGB888 &&
      static_cast<long>(width) * height >= kDirectPixels) {
    Texture t;
    // On failure the half-filled result is discarded and the picture is painted afresh through a
    // bitmap.
    if (PaintDirect(painter, width, height, t)) return Keep(key, t);
  }
  paint::Bitmap bitmap = paint::Render(painter, width, height);
  return Add(key, bitmap);
}

// A large picture is nearly always opaque (a background): it is painted into a texture of the
// target's format, whose memory has cairo's layout with the alpha left unread. Should it
// turn out see-through, it moves to a texture with alpha.
SDL_Texture* TextureCache::PaintDirect(const Painter& painter, int width, int height,
                                       Texture& out) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STREAMING, width, height);
  void* memory = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &memory, &pitch) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  const Pixels pixels{static_cast<std::uint8_t*>(memory), width, height, pitch};
  paint::RenderInto(painter, pixels.data, pitch, width, height);
  const Coverage coverage = Analyse(pixels);
  if (coverage.corner != 0) {
    Straighten(pixels, coverage.corner);
    SDL_Texture* alpha = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
    if (alpha && SDL_UpdateTexture(alpha, nullptr, memory, pitch) != 0) {
      SDL_DestroyTexture(alpha);
      alpha = nullptr;
    }
    // The texture is unlocked only now because the upload above reads from its locked memory.
    SDL_UnlockTexture(texture);
    SDL_DestroyTexture(texture);
    texture = alpha;
  } else {
    SDL_UnlockTexture(texture);
  }
  out.texture = texture;
  out.width = width;
  out.height = height;
  out.corner = coverage.corner;
  out.outline = coverage.outline;
  return texture;
}

// Takes over the texture. A null one is stored too, with zero bytes, so that Find returns it and
// the caller does not try again each frame.
const TextureCache::Texture* TextureCache::Keep(const TextureKey& key, const Texture& made) {
  Texture t = made;
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // Stretched only while a flip or a pop-in runs; linear keeps that smooth.
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    ++uploads_;
  } else if (!loggedFailure_) {
    loggedFailure_ = true;
    Log::Warn("sdl: could not make a ", t.width, "x", t.height, " texture: ", SDL_GetError(),
              "; it is left out of the picture");
  }
  // An old entry has to go first: emplace would leave it in place, and its texture would be lost
  // when overwritten.
  if (auto old = entries_.find(key); old != entries_.end()) Drop(old);
  const auto it = entries_.emplace(key, Entry{}).first;
  Entry& e = it->second;
  e.texture = t;
  e.bytes = t.texture ? static_cast<std::size_t>(t.width) * t.height * 4 : 0;
  e.lastFrame = frame_;
  frameBytes_ += e.bytes;
  // The list points at the map's own key, not the caller's, which may be a temporary. Map nodes
  // stay put when the table grows.
  ages_.push_front(&it->first);
  e.age = ages_.begin();
  bytes_ += e.bytes;
  return &e.texture;
}

// The list node goes before the map entry, whose key it points at.
void TextureCache::Drop(Entries::iterator it) {
  if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
  bytes_ -= it->second.bytes;
  ages_.erase(it->second.age);
  entries_.erase(it);
}

void TextureCache::BeginFrame() {
  ++frame_;
  frameBytes_ = 0;
}

void TextureCache::EndFrame() {
  std::size_t spareTexts = 0;
  for (auto age = ages_.begin(); age != ages_.end();) {
    auto it = entries_.find(**age);
    // Stepped on before Drop, which erases the node just read.
    ++age;
    if (it->second.lastFrame == frame_ || it->first.kind != TextureKey::Kind::Text) continue;
    if (++spareTexts > kSpareTexts) Drop(it);
  }
  // With a reserve of 8 MB, a frame that used 20 MB keeps up to 30 MB, and one that used 10 MB
  // keeps up to 18 MB.
  const std::size_t keep = budget();
  while (bytes_ > keep && !ages_.empty()) {
    auto it = entries_.find(*ages_.back());
    if (it->second.lastFrame == frame_) break;  // everything older is gone already
    Drop(it);
  }
}

void TextureCache::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->second.lastFrame != frame_) Drop(it);
    it = next;
  }
}

// Failed entries go as well, so their keys may be tried again. The renderer must still exist here,
// since destroying it frees its textures.
void TextureCache::Clear() {
  for (auto& [key, e] : entries_)
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
  entries_.clear();
  ages_.clear();
  bytes_ = 0;
  frameBytes_ = 0;
}

}  // namespace engine::sdl
