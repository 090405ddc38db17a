/*
 * Tracks covered screen area as a plain list of rectangles, each clipped to the screen given to
 * Reset. A frame starts with Reset, then asks about each picture before adding its own cover, or
 * the picture would hide itself. Answers lean towards drawing: an area hidden only by several
 * covers together may still be reported as showing. SplitAtCorners stands apart from that state
 * and divides a picture's visible part into copied and blended pieces.
 */
#include "engine/sdl/occlusion.h"

#include <algorithm>

namespace engine::sdl {
namespace {

bool Empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Rectangles that do not meet give a zero width or height, never a negative one, so Empty catches
// them.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// `r` less `cover` where what is left is still one rectangle.
void CutAway(SDL_Rect& r, const SDL_Rect& cover) {
  const int rx1 = r.x + r.w, ry1 = r.y + r.h;
  const int cx1 = cover.x + cover.w, cy1 = cover.y + cover.h;
  if (cover.x <= r.x && cx1 >= rx1) {  // spans the whole width
    if (cover.y <= r.y && cy1 > r.y) {
      // The far edges were saved above because r changes here. With r from y 0 to 100 and a cover
      // from 0 to 30, 70 rows are left starting at 30; a cover from 40 to 60 would leave two
      // parts, so r stays whole.
      r.h = std::max(0, ry1 - cy1);
      r.y = std::min(cy1, ry1);
    } else if (cy1 >= ry1 && cover.y < ry1) {
      r.h = std::max(0, cover.y - r.y);
    }
  } else if (cover.y <= r.y && cy1 >= ry1) {  // spans the whole height
    if (cover.x <= r.x && cx1 > r.x) {
      r.w = std::max(0, rx1 - cx1);
      r.x = std::min(cx1, rx1);
    } else if (cx1 >= rx1 && cover.x < rx1) {
      r.w = std::max(0, cover.x - r.x);
    }
  }
}

}  // namespace

void Occlusion::Reset(const SDL_Rect& screen) {
  screen_ = screen;
  covers_.clear();
  outlines_.clear();
}

SDL_Rect Occlusion::Visible(SDL_Rect r) const {
  r = Intersect(r, screen_);
  // One pass in the order added: a cover passed over early is not tried again after a later one
  // narrows r, so the result may be larger than what shows but never smaller.
  for (const SDL_Rect& cover : covers_) {
    if (Empty(r)) break;
    CutAway(r, cover);
  }
  if (Empty(r)) r.w = r.h = 0;
  return r;
}

bool Occlusion::Hides(const SDL_Rect& r) const {
  const SDL_Rect on = Intersect(r, screen_);
  if (Empty(on)) return true;
  return std::any_of(covers_.begin(), covers_.end(),
                     [&](const SDL_Rect& cover) { return Contains(cover, on); });
}

void Occlusion::Cover(const SDL_Rect& r) {
  const SDL_Rect on = Intersect(r, screen_);
  if (!Empty(on)) covers_.push_back(on);
}

void Occlusion::CoverCornered(const SDL_Rect& r, int corner, std::uint64_t outline) {
  // The cross its corners leave: the full width between them, the full height inside them.
  Cover({r.x, r.y + corner, r.w, r.h - 2 * corner});
  // For a 100 x 140 picture with corner 10 the two covers are 100 x 120 and 80 x 140. Corners too
  // large for the picture make a size zero or negative, and Cover drops it.
  Cover({r.x + corner, r.y, r.w - 2 * corner, r.h});
  // Kept unclipped, so SameOutlineAbove must be given a picture's full rectangle, not its visible
  // part.
  outlines_.push_back({r, outline});
}

bool Occlusion::SameOutlineAbove(const SDL_Rect& r, std::uint64_t outline) const {
  return std::any_of(outlines_.begin(), outlines_.end(),
                     [&](const Outline& o) { return o.outline == outline && Same(o.rect, r); });
}

// The part is in the picture's own coordinates. The pieces do not overlap while two corners fit
// each side, so no pixel is blended twice. For a 100 x 140 picture with corner 10, its top 20 rows
// give four pieces: a full-width strip, the strip between the top corners, and those two corners.
int SplitAtCorners(const SDL_Rect& part, int w, int h, int c, CopyPiece out[7]) {
  const CopyPiece pieces[7] = {
      {{0, c, w, h - 2 * c}, false},      // between the corners, the full width
      {{c, 0, w - 2 * c, c}, false},      // between the top corners
      {{c, h - c, w - 2 * c, c}, false},  // between the bottom corners
      {{0, 0, c, c}, true},
      {{w - c, 0, c, c}, true},
      {{0, h - c, c, c}, true},
      {{w - c, h - c, c, c}, true},
  };
  int n = 0;
  for (const CopyPiece& piece : pieces) {
    const SDL_Rect r = Intersect(piece.rect, part);
    if (!Empty(r)) out[n++] = {r, piece.blend};
  }
  return n;
}

}  // namespace engine::sdl
