#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

// What the pictures seen so far cover, for a frame walked from its topmost picture down:
// each opaque part hides what lies under it, so only what is left is drawn.
class Occlusion {
 public:
  // Starts a frame (or the part of the screen drawn again), nothing covered yet.
  void Reset(const SDL_Rect& screen);

  // The part of `r` on the screen (or the part drawn) and not under what is covered, as one
  // rectangle: `r` cut down from each side that a cover spans whole. Empty (w or h 0) when
  // nothing shows.
  SDL_Rect Visible(SDL_Rect r) const;
  // True when one cover holds all of `r` (or `r` is off the screen).
  bool Hides(const SDL_Rect& r) const;

  // Everything under `r` is hidden from now on.
  void Cover(const SDL_Rect& r);
  // A picture at `r`, opaque but for square corners of side `corner`: it covers all but
  // its corners, and another picture with the same `outline` exactly under it shows only
  // through the edge of those corners, where the two blend into the same outline.
  void CoverCornered(const SDL_Rect& r, int corner, std::uint64_t outline);
  // True when a picture with `outline` covers exactly `r` from above.
  bool SameOutlineAbove(const SDL_Rect& r, std::uint64_t outline) const;

  std::size_t covers() const { return covers_.size(); }

 private:
  struct Outline {
    SDL_Rect rect;
    std::uint64_t outline;
  };
  SDL_Rect screen_{0, 0, 0, 0};
  std::vector<SDL_Rect> covers_;
  std::vector<Outline> outlines_;
};

// One piece of a picture to copy: a rectangle of the texture, blended or not.
struct CopyPiece {
  SDL_Rect rect;
  bool blend;
};
// Splits `part` of a `width` x `height` picture whose see-through pixels lie only in square
// corners of side `corner` into the opaque pieces (copied as they are) and the corners
// (blended). Returns how many of the (at most seven) pieces it wrote.
int SplitAtCorners(const SDL_Rect& part, int width, int height, int corner, CopyPiece out[7]);

}  // namespace engine::sdl
