#include "engine/sdl/damage.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Past this many visuals added or removed a frame is drawn whole.
constexpr int kMostEdits = 96;

long long Area(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Marks the visuals of `a` and of `b` outside a longest run they share in the same order
// (Myers' difference algorithm): `gone` from a, `come` in b. False past kMostEdits.
bool Diff(std::span<const Drawn> a, std::span<const Drawn> b, std::vector<char>& gone,
          std::vector<char>& come) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  const int most = std::min(n + m, kMostEdits);
  const int off = most + 1;
  std::vector<int> v(2 * most + 3, 0);
  std::vector<std::vector<int>> before;  // v as each round found it
  int found = -1;
  for (int d = 0; d <= most && found < 0; ++d) {
    before.push_back(v);
    for (int k = -d; k <= d; k += 2) {
      const bool down = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]);
      int x = down ? v[off + k + 1] : v[off + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && a[x].look == b[y].look) {
        ++x;
        ++y;
      }
      v[off + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  // Back from the end: each round took one step down (a visual of b came) or right (one of
  // a went) before running along what the two share.
  int x = n, y = m;
  for (int d = found; d > 0; --d) {
    const std::vector<int>& pv = before[d];
    const int k = x - y;
    const bool down = k == -d || (k != d && pv[off + k - 1] < pv[off + k + 1]);
    const int pk = down ? k + 1 : k - 1;
    const int px = pv[off + pk], py = px - pk;
    if (down)
      come[py] = 1;
    else
      gone[px] = 1;
    x = px;
    y = py;
  }
  return true;
}

}  // namespace

std::vector<SDL_Rect> Damage(std::span<const Drawn> before, std::span<const Drawn> after,
                             const SDL_Rect& screen, std::size_t most) {
  // What the two frames begin and end with alike needs no searching.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head].look == after[head].look)
    ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail].look == after[after.size() - 1 - tail].look)
    ++tail;
  const auto a = before.subspan(head, before.size() - head - tail);
  const auto b = after.subspan(head, after.size() - head - tail);
  std::vector<char> gone(a.size(), 0), come(b.size(), 0);
  if (!Diff(a, b, gone, come)) return {screen};

  std::vector<SDL_Rect> rects;
  auto add = [&](const SDL_Rect& r) {
    SDL_Rect on;
    if (SDL_IntersectRect(&r, &screen, &on)) rects.push_back(on);
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (gone[i]) add(a[i].bounds);
  for (std::size_t i = 0; i < b.size(); ++i)
    if (come[i]) add(b[i].bounds);

  // Rectangles whose joint box costs no more than the two apart become one.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const SDL_Rect u = Union(rects[i], rects[j]);
        if (Area(u) > Area(rects[i]) + Area(rects[j])) continue;
        rects[i] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  // Then the pairs that waste least, until few enough are left.
  while (rects.size() > std::max<std::size_t>(1, most)) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (best < 0 || waste < best) {
          best = waste;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  long long total = 0;
  for (const SDL_Rect& r : rects) total += Area(r);
  if (total * 10 >= Area(screen) * 6) return {screen};
  return rects;
}

}  // namespace engine::sdl
