// Text through Pango. One font map and two contexts serve every call: making them loads
// fontconfig's configuration, the slow part. Pango objects are not thread-safe, so every
// use of them is under one lock.
#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <unordered_map>

#include "engine/paint/paint.h"

namespace engine::paint {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

struct Fonts {
  std::mutex lock;
  PangoFontMap* map = nullptr;
  // Measures and renders text on our own identity-transformed surfaces.
  PangoContext* flat = nullptr;
  // Follows the cairo context of each DrawText call (its transform and surface).
  PangoContext* drawing = nullptr;
  // Widths at the reference size, by text; bold and regular apart.
  std::unordered_map<std::string, float> widths[2];
};

cairo_font_options_t* TextOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey antialiasing: textures are scaled and blended, so subpixel colour fringes would show.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  // Unhinted advances keep widths proportional to the size, so a label measured at one
  // size lays out the same at another.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  return options;
}

Fonts& Shared() {
  static Fonts* fonts = [] {
    auto* f = new Fonts;  // lives as long as the program: Pango keeps its caches in it
    f->map = pango_cairo_font_map_new();
    cairo_font_options_t* options = TextOptions();
    for (PangoContext** c : {&f->flat, &f->drawing}) {
      *c = pango_font_map_create_context(f->map);
      pango_cairo_context_set_font_options(*c, options);
    }
    cairo_font_options_destroy(options);
    return f;
  }();
  return *fonts;
}

PangoAlignment ToPango(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return PANGO_ALIGN_LEFT;
    case TextAlign::Right:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return PANGO_ALIGN_CENTER;
}

PangoLayout* MakeLayout(PangoContext* context, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family_static(font, kFamily);
  pango_font_description_set_absolute_size(font, std::max(1.f, style.sizePx) * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  if (style.wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, ToPango(style.align));
  return layout;
}

// The bitmap box of a layout: the logical box (line height, advances) widened to cover any
// ink that reaches past the last advance. Wrapped text keeps the wrap width, so its
// alignment holds against the box the caller asked for.
void BoxOf(PangoLayout* layout, const TextStyle& style, int* width, int* height,
           PangoRectangle* logicalOut) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  int w = style.wrapWidth > 0 ? static_cast<int>(std::ceil(style.wrapWidth))
                              : std::max(logical.width, ink.x + ink.width - logical.x);
  *width = std::max(1, w);
  *height = std::max(1, logical.height);
  if (logicalOut) *logicalOut = logical;
}

}  // namespace

void MeasureText(const std::string& text, const TextStyle& style, int* width, int* height) {
  Fonts& fonts = Shared();
  std::lock_guard guard(fonts.lock);
  PangoLayout* layout = MakeLayout(fonts.flat, text, style);
  int w = 0, h = 0;
  BoxOf(layout, style, &w, &h, nullptr);
  g_object_unref(layout);
  if (width) *width = w;
  if (height) *height = h;
}

Bitmap RenderText(const std::string& text, const TextStyle& style) {
  Fonts& fonts = Shared();
  std::lock_guard guard(fonts.lock);
  PangoLayout* layout = MakeLayout(fonts.flat, text, style);
  int w = 0, h = 0;
  PangoRectangle logical;
  BoxOf(layout, style, &w, &h, &logical);
  Bitmap bitmap = Render(
      [&](PaintContext& pc) {
        const bool wrapped = style.wrapWidth > 0;
        cairo_move_to(pc.cr, wrapped ? 0 : -logical.x, -logical.y);
        SetColor(pc.cr, style.color);
        pango_cairo_show_layout(pc.cr, layout);
      },
      w, h);
  g_object_unref(layout);
  return bitmap;
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double sizePx, Color c,
              bool bold) {
  Fonts& fonts = Shared();
  std::lock_guard guard(fonts.lock);
  pango_cairo_update_context(cr, fonts.drawing);
  TextStyle style;
  style.sizePx = static_cast<float>(sizePx);
  style.bold = bold;
  PangoLayout* layout = MakeLayout(fonts.drawing, text, style);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Centred on what is inked, so a rank or a symbol sits in the middle of where it is put
  // whatever the font's ascent and descent.
  const double x = (ink.x + ink.width / 2.0) / PANGO_SCALE;
  const double y = (ink.y + ink.height / 2.0) / PANGO_SCALE;
  cairo_move_to(cr, cx - x, cy - y);
  SetColor(cr, c);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void PrepareFonts() {
  // Kept until the program ends, whose exit then waits for a load still under way.
  static const std::shared_future<void> loaded =
      std::async(std::launch::async, [] {
        Fonts& fonts = Shared();
        std::lock_guard guard(fonts.lock);
        for (bool bold : {false, true}) {
          TextStyle style;
          style.bold = bold;
          PangoLayout* layout = MakeLayout(fonts.flat, "0123456789 Aa", style);
          PangoRectangle logical;
          pango_layout_get_pixel_extents(layout, nullptr, &logical);
          g_object_unref(layout);
        }
      }).share();
}

float PangoTextMetrics::Width(const std::string& text, float fontSize, bool bold) const {
  if (text.empty()) return 0;
  // Measured once at a reference size and scaled: advances are unhinted, so widths grow
  // linearly with the size, and layout asks for the same strings frame after frame.
  constexpr float kReference = 100;
  Fonts& fonts = Shared();
  std::lock_guard guard(fonts.lock);
  auto& cache = fonts.widths[bold ? 1 : 0];
  auto it = cache.find(text);
  if (it == cache.end()) {
    if (cache.size() > 4096) cache.clear();  // bounded: texts with counters change forever
    TextStyle style;
    style.sizePx = kReference;
    style.bold = bold;
    PangoLayout* layout = MakeLayout(fonts.flat, text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    it = cache.emplace(text, static_cast<float>(logical.width) / PANGO_SCALE).first;
  }
  return it->second * fontSize / kReference;
}

}  // namespace engine::paint

// Fontconfig keeps the font sets Pango's font map asks for in caches it never frees, and
// LeakSanitizer reports them at exit in every sanitizer build that lays out text. They are
// the library's, not ours; anything else still fails the run. Weak, so a program with its own
// list keeps it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
