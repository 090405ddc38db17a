/*
 * Answers its questions from the cheapest source first: environment variables, then the X server
 * SDL already holds a connection to. SoftwareGlReason stops at the first sign it finds, while
 * CurrentGlRenderer needs a current context and so can only be asked later. Scale tries its
 * sources in turn and takes the first that parses within range, so a malformed or extreme setting
 * counts as none. No state is kept here, but LimitSoftwareGlThreads changes the process
 * environment.
 */
#include "engine/sdl/desktop.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

// Last: the X headers define names (None, Bool, Status) that the others use.
#include <SDL_syswm.h>

namespace engine::sdl::desktop {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The view points into the environment itself, so it must not be kept past a change to that
// variable. Unset and empty look alike.
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// The whole text must be a number: "1.5" passes, "2x" and an empty string give nothing. Spaces are
// trimmed by hand because std::from_chars does not skip them.
std::optional<float> ParseNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

std::optional<float> InRange(float scale) {
  // Written as a negated test so that NaN, which std::from_chars accepts as "nan", is refused too.
  if (!(scale >= 0.5f && scale <= 4.f)) return {};
  return scale;
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

std::string SoftwareGlReason(SDL_Window* window) {
  if (const auto forced = Env("LIBGL_ALWAYS_SOFTWARE"); !forced.empty() && forced != "0")
    return "LIBGL_ALWAYS_SOFTWARE is set";
  // An unset variable is an empty view, which contains none of the names and falls through.
  if (const auto gallium = Env("GALLIUM_DRIVER"); IsSoftwareRasteriser(gallium))
    return "GALLIUM_DRIVER asks for " + std::string(gallium);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL fills the structure only when the caller's version is set beforehand.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    // Mesa draws with a GPU through DRI3 or DRI2, NVIDIA's driver through its own GLX;
    // an X server with none of them (Xvfb, a desktop without a GPU driver) gets llvmpipe.
    int opcode = 0, event = 0, error = 0;
    // One extension present is enough to give no reason; the numbers XQueryExtension returns go
    // unused.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
      if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return {};
    return "the X display has no DRI3, DRI2 or NV-GLX, so its GL would be a software "
           "rasteriser";
  }
#else
  (void)window;
#endif
  return {};
}

std::string CurrentGlRenderer() {
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  if (!SDL_GL_GetCurrentContext()) return {};
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void LimitSoftwareGlThreads() {
  // A value already set stays, including one from driver_leaks::SingleThreadedSoftwareGl, so
  // whichever of the two runs first decides.
  setenv("LP_NUM_THREADS", "4", /*overwrite=*/0);
}

std::optional<float> ParseScale(std::string_view text) {
  const auto value = ParseNumber(text);
  return value ? InRange(*value) : std::nullopt;
}

std::optional<float> ScaleFromXResources(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi:";
  for (std::size_t at = 0; at < resources.size();) {
    // A last line without a newline ends at the size of the text; the next start then lies past it
    // and the loop stops.
    const std::size_t end = std::min(resources.find('\n', at), resources.size());
    const std::string_view line = resources.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(kKey)) continue;
    // The first matching line decides, even when its number is bad. 101 dpi gives 4.2 quarters,
    // rounded to 4, so 1; 120 dpi gives 5 quarters, so 1.25.
    const auto dpi = ParseNumber(line.substr(kKey.size()));
    // In quarter steps: a desktop that says 101 dpi means its usual size, not 5 % more.
    return dpi ? InRange(std::round(*dpi / 96.f * 4) / 4) : std::nullopt;
  }
  return {};
}

float Scale(SDL_Window* window) {
  int w = 0, h = 0, pixelW = 0, pixelH = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pixelW, &pixelH);
  if (w > 0 && pixelW != w) return 1;  // SDL gives a high-density drawable itself
  for (const char* name : {"KLONDIKE_SCALE", "GDK_SCALE"})
    if (const auto scale = ParseScale(Env(name))) return *scale;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    if (const char* resources = XResourceManagerString(info.info.x11.display))
      if (const auto scale = ScaleFromXResources(resources)) return *scale;
#endif
  return 1;
}

}  // namespace engine::sdl::desktop
