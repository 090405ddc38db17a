/*
 * Builds suit symbols, rounded boxes and text as cairo paths that callers then colour and fill.
 * Suits are defined in a box of height 1 around (0, 0), which SuitPath moves, turns and scales
 * into place. Text is laid out once at a fixed size, kept in a cache shared under a lock, and
 * fitted by TextPath to the wanted ink height. FillSuit is the shortcut that also paints.
 */
#include "art/draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace art::draw {
namespace {

constexpr double kDeg = M_PI / 180;

// The heart is two circles and a point: circles of radius kLobeR at (+-kLobeX, kLobeY),
// which makes the symbol exactly one unit wide and one unit tall around (0, 0).
constexpr double kLobeR = 0.265, kLobeX = 0.235, kLobeY = -0.235;

void HeartPath(cairo_t* cr) {
  // Tangent and notch angles of the circles above (y down, so angles run clockwise).
  cairo_move_to(cr, 0, 0.5);
  cairo_curve_to(cr, -0.17, 0.31, -0.311, 0.10, -0.4444, -0.0726);
  // The angles are chosen so the pieces meet: 142.19 degrees on the left circle is the curve's end
  // at (-0.4444, -0.0726), and both circles reach the notch at about (0, -0.357).
  cairo_arc(cr, -kLobeX, kLobeY, kLobeR, 142.19 * kDeg, 332.5 * kDeg);
  cairo_arc(cr, kLobeX, kLobeY, kLobeR, 207.5 * kDeg, 397.81 * kDeg);
  cairo_curve_to(cr, 0.311, 0.10, 0.17, 0.31, 0, 0.5);
  cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr) {
  // Slightly hollow sides read as a playing-card diamond rather than a plain rhombus.
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.097, -0.312, 0.222, -0.146, 0.375, 0);
  cairo_curve_to(cr, 0.222, 0.146, 0.097, 0.312, 0, 0.5);
  cairo_curve_to(cr, -0.097, 0.312, -0.222, 0.146, -0.375, 0);
  cairo_curve_to(cr, -0.222, -0.146, -0.097, -0.312, 0, -0.5);
  cairo_close_path(cr);
}

// The flared foot of spades and clubs. Every part is traced clockwise so the winding fill
// unites the overlapping parts into one shape (translucent fills show no seams).
void StemPath(cairo_t* cr, double topY, double topHalf, double footHalf) {
  // topHalf and footHalf are half widths, and the foot always ends at y = 0.5, the bottom of the
  // unit box.
  cairo_move_to(cr, -topHalf, topY);
  cairo_line_to(cr, topHalf, topY);
  cairo_curve_to(cr, topHalf, 0.36, footHalf * 0.6, 0.46, footHalf, 0.5);
  cairo_line_to(cr, -footHalf, 0.5);
  cairo_curve_to(cr, -footHalf * 0.6, 0.46, -topHalf, 0.36, -topHalf, topY);
  cairo_close_path(cr);
}

void SpadePath(cairo_t* cr) {
  // An upside-down heart (same circles, mirrored), a little smaller, on a stem.
  cairo_save(cr);
  cairo_translate(cr, 0, -0.08);
  // The tip lands at 0.84 * -0.5 - 0.08 = -0.5, so together with a foot at 0.5 the spade keeps
  // unit height. Change the shift and the scale together.
  cairo_scale(cr, 0.84, 0.84);
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.17, -0.31, 0.311, -0.10, 0.4444, 0.0726);
  cairo_arc(cr, kLobeX, -kLobeY, kLobeR, 322.19 * kDeg, 512.5 * kDeg);
  cairo_arc(cr, -kLobeX, -kLobeY, kLobeR, 27.5 * kDeg, 217.81 * kDeg);
  cairo_curve_to(cr, -0.311, -0.10, -0.17, -0.31, 0, -0.5);
  cairo_close_path(cr);
  cairo_restore(cr);
  // The stem starts at 0.16, above the body's notch at about 0.22, so the two overlap without a
  // gap.
  StemPath(cr, 0.16, 0.035, 0.19);
}

void ClubPath(cairo_t* cr) {
  constexpr double r = 0.235;
  // A new sub-path for each circle stops cairo from joining it to the previous one with a straight
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -0.265, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.255, 0.075, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.255, 0.075, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  // The lower circles stop 0.02 short of the centre line on either side; the stem bridges that
  // gap.
  StemPath(cr, 0.0, 0.045, 0.19);
}

// --- text outlines ---

struct Outline {
  // Allocated by cairo and held by the cache for good. Copies of an Outline share this pointer, so
  // no user of one may destroy it.
  cairo_path_t* path = nullptr;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ink box
};

const char* FontName(Font f) {
  switch (f) {
    case Font::Serif:
      return "DejaVu Serif Bold";
    case Font::Sans:
      return "DejaVu Sans Bold";
    case Font::Condensed:
      return "DejaVu Sans Condensed Bold";
  }
  return "DejaVu Sans Bold";
}

// The tiny surface only supplies a context for Pango; nothing is painted on it.
Outline MakeOutline(Font font, const std::string& text) {
  Outline out;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted outlines at a large size, so scaling them down later keeps their true shape.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  // Tells the layout that its context's font options were altered after it was created, so it does
  // not rely on earlier results.
  pango_layout_context_changed(layout);
  PangoFontDescription* desc = pango_font_description_from_string(FontName(font));
  pango_font_description_set_absolute_size(desc, 100.0 * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  pango_cairo_layout_path(cr, layout);
  cairo_path_extents(cr, &out.x1, &out.y1, &out.x2, &out.y2);
  // The copy has its own storage, so it stays valid after the context and surface are destroyed
  // below.
  out.path = cairo_copy_path(cr);
  pango_font_description_free(desc);
  cairo_font_options_destroy(options);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

const Outline& CachedOutline(Font font, const std::string& text) {
  // Kept for the life of the program (never destroyed, so still reachable at exit).
  static auto* mutex = new std::mutex;
  static auto* cache = new std::map<std::pair<int, std::string>, Outline>;
  // Held during layout too, so two threads cannot build the same outline twice. The returned
  // reference remains usable after unlocking because map entries do not move on insertion and are
  // not changed or erased here.
  std::lock_guard lock(*mutex);
  auto key = std::make_pair(static_cast<int>(font), text);
  auto it = cache->find(key);
  if (it == cache->end()) it = cache->emplace(key, MakeOutline(font, text)).first;
  return it->second;
}

}  // namespace

void SetColor(cairo_t* cr, engine::Color c, double alpha) {
  // alpha multiplies the colour's own opacity instead of replacing it.
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps the corners from overlapping: a 10 x 4 box asked for radius 6 gets 2.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  cairo_new_sub_path(cr);
  // cairo_arc draws a line from the current point to each arc's start, which supplies the straight
  // sides.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// These repeat the extents of the paths above, such as 2 * (0.255 + 0.235) = 0.98 for the club, so
// a reshaped symbol needs its number updated.
double SuitWidth(Suit suit) {
  switch (suit) {
    case Suit::Spade:
      return 0.84;
    case Suit::Club:
      return 0.98;
    case Suit::Diamond:
      return 0.75;
    case Suit::Heart:
      return 1.0;
  }
  return 1.0;
}

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height, bool upsideDown) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, height, height);
  if (upsideDown) cairo_rotate(cr, M_PI);
  switch (suit) {
    case Suit::Spade:
      SpadePath(cr);
      break;
    case Suit::Club:
      ClubPath(cr);
      break;
    case Suit::Diamond:
      DiamondPath(cr);
      break;
    case Suit::Heart:
      HeartPath(cr);
      break;
  }
  // Points were transformed as they were added, so the restore leaves the finished path where it
  // belongs.
  cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, engine::Color c,
              bool upsideDown) {
  // Clears leftovers that would otherwise be filled with the symbol.
  cairo_new_path(cr);
  SuitPath(cr, suit, cx, cy, height, upsideDown);
  SetColor(cr, c);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

double TextWidth(const std::string& text, Font font, double inkHeight) {
  const Outline& o = CachedOutline(font, text);
  const double h = o.y2 - o.y1;
  // Text without ink, such as a lone space, has no height to scale by and counts as zero wide.
  return h > 0 ? (o.x2 - o.x1) * inkHeight / h : 0;
}

double TextPath(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                double inkHeight, double maxWidth) {
  const Outline& o = CachedOutline(font, text);
  const double h = o.y2 - o.y1;
  if (h <= 0 || !o.path || o.path->status != CAIRO_STATUS_SUCCESS) return 0;
  const double s = inkHeight / h;
  const double natural = (o.x2 - o.x1) * s;
  // Narrows sideways only: a natural width of 60 with a limit of 48 gives 0.8, and the height
  // stays as asked.
  const double squeeze = maxWidth > 0 && natural > maxWidth ? maxWidth / natural : 1.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s * squeeze, s);
  // Applied to the points first, this brings the centre of the ink box to the origin, so centring
  // follows the visible shape, not the font's baseline or advances.
  cairo_translate(cr, -(o.x1 + o.x2) / 2, -(o.y1 + o.y2) / 2);
  cairo_append_path(cr, o.path);
  cairo_restore(cr);
  return (o.x2 - o.x1) * s * squeeze;
}

void ScaleToDesign(cairo_t* cr, int widthPx, int heightPx, double designW, double designH) {
  // The axes scale separately, so a target with other proportions than the design stretches the
  // drawing.
  cairo_scale(cr, widthPx / designW, heightPx / designH);
}

double PixelInUser(cairo_t* cr) {
  double dx = 1, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  // The length also holds under rotation; at a scale of 2 it is 0.5. It is measured along the
  // device's x axis, so uneven scaling can give a different size down the other axis.
  return std::hypot(dx, dy);
}

}  // namespace art::draw
