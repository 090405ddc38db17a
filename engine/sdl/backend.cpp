#include "engine/sdl/backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/paint/paint.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/driver_leaks.h"

namespace engine::sdl {
namespace {

// A longer real delta is a stall (a debugger, a suspended machine), not time to play out.
constexpr float kLongestFrame = 1.f;

}  // namespace

namespace {

bool StartVideo() {
  // The software rasteriser's threads, read from the environment when GL loads.
  driver_leaks::SingleThreadedSoftwareGl();
  desktop::LimitSoftwareGlThreads();
  const driver_leaks::Ignored drivers;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  Log::Error("sdl: no video: ", SDL_GetError());
  return false;
}

void QuitVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user shuts SDL down whole: that also ends its D-Bus connection, which
  // would otherwise outlive the program.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

VideoStart::VideoStart() : started_(StartVideo()) {}

VideoStart::~VideoStart() {
  if (started_) QuitVideo();
}

Backend::Backend(World& world, const BackendOptions& options) : world_(world) {
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  // A card game has no business switching the desktop's compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The click that brings the window forward also plays.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!OpenWindow(options)) return;
  renderer_ = std::make_unique<Renderer>(sdlRenderer_);
  TouchWindowMemory();

  audio_ = std::make_shared<SdlAudio>(world_.clips());
  world_.SetAudioDevice(audio_);
  world_.SetTextMetrics(std::make_shared<paint::PangoTextMetrics>());
  world_.SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warn("sdl: could not open ", url, ": ", SDL_GetError());
    return false;
  });
  UpdateScreenSize();
}

bool Backend::OpenWindow(const BackendOptions& options) {
  // Counted: a VideoStart's start is shared, not made again.
  if (!(videoStarted_ = StartVideo())) return false;
  const driver_leaks::Ignored drivers;
  // Hidden and without GL until its size and its renderer are settled, so a GL driver is
  // loaded only where it will draw.
  const SDL_Point size = FitDesktop(options.width, options.height);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    Log::Error("sdl: could not open the window: ", SDL_GetError());
    return false;
  }
  if (const float scale = desktop::Scale(window_); scale != 1) {
    Log::Info("sdl: the desktop gives ", scale, " pixels a point");
    const SDL_Point scaled = FitDesktop(static_cast<int>(std::lround(options.width * scale)),
                                        static_cast<int>(std::lround(options.height * scale)));
    SDL_SetWindowSize(window_, scaled.x, scaled.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (!MakeRenderer()) return false;
  if (!options.hidden) SDL_ShowWindow(window_);
  return true;
}

SDL_Point Backend::FitDesktop(int width, int height) const {
  SDL_Point size{std::max(1, width), std::max(1, height)};
  const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_Rect desktop;
  if (SDL_GetDisplayBounds(display, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) return size;
  if (size.x <= desktop.w && size.y <= desktop.h) return size;
  const SDL_Point fitted{std::min(size.x, desktop.w), std::min(size.y, desktop.h)};
  Log::Info("sdl: a ", size.x, "x", size.y, " window is larger than the ", desktop.w, "x",
            desktop.h, " desktop; it opens at ", fitted.x, "x", fitted.y);
  return fitted;
}

bool Backend::MakeRenderer() {
  // The software renderer draws into the X server's shared memory; the default, a GL
  // texture under the window's surface, would bring a GL driver back just to show it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::string why;
  if (const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER); forced && *forced) {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    why = "as SDL_RENDER_DRIVER asks";
  } else if (why = desktop::SoftwareGlReason(window_); why.empty()) {
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const std::string gl = sdlRenderer_ ? desktop::CurrentGlRenderer() : "";
    if (!sdlRenderer_) {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    } else if (desktop::IsSoftwareRasteriser(gl)) {
      // Every frame through a software GL costs several times what drawing it ourselves does.
      why = "the GL here is " + gl + ", a software rasteriser";
      SDL_DestroyRenderer(sdlRenderer_);
      sdlRenderer_ = nullptr;
    } else if (!gl.empty()) {
      why = "on " + gl;
    }
  }
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    Log::Error("sdl: could not make a renderer: ", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  const char* name = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 ? info.name : "?";
  Log::Info("sdl: drawing with ", name, why.empty() ? "" : " (" + why + ")");
  return true;
}

void Backend::TouchWindowMemory() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
    return;
  // The software renderer draws into the window's new shared memory, whose first touch
  // faults in every page (8 MB at 1080p, some 9 ms). That is done on another thread while
  // the table is built; the memory is SDL's again before any event or frame.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !surface->pixels) return;
  toucher_ =
      std::thread([pixels = surface->pixels, bytes = std::size_t(surface->pitch) * surface->h] {
        std::memset(pixels, 0, bytes);  // what a new window shows anyway
      });
}

void Backend::WindowMemoryTouched() {
  if (toucher_.joinable()) toucher_.join();
}

Backend::~Backend() {
  WindowMemoryTouched();
  // The world may outlive us: leave it with devices that do not need SDL.
  world_.SetAudioDevice(nullptr);
  world_.SetUrlOpener(nullptr);
  audio_.reset();
  renderer_.reset();
  driver_leaks::KeepLibrariesLoaded();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) QuitVideo();
}

void Backend::UpdateScreenSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (w == pixelW_ && h == pixelH_) return;
  pixelW_ = w;
  pixelH_ = h;
  world_.SetScreenSize(w, h);
}

void Backend::Frame(float delta) {
  WindowMemoryTouched();
  UpdateScreenSize();
  world_.Step(delta);
  ++frames_;
  // Only a frame that looks different is drawn and presented; the window keeps the last.
  if (!renderer_->Draw(world_)) return;
  Present();
}

void Backend::Present() {
  renderer_->Present();
  presentLog_.Presented(frames_, renderer_->CachedBytes());
  // The table first: the sound device (tens of milliseconds with a sound server) after it.
  if (presentLog_.presents() == 1) audio_->Open();
}

double Backend::IdleSeconds() const {
  if (frames_ == 0) return 0;  // the first frame is drawn at once
  return std::max(0.0, world_.SecondsUntilNextFrameNeeded());
}

void Backend::Run() {
  if (!ok()) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  double due = now();  // when the world next wants a frame; the first at once
  while (running && !world_.QuitRequested()) {
    if (const double idle = due - now(); idle > 0) {
      // Returns early for any event; a null event leaves it in the queue for the loop below.
      // Nothing due at all: until an event comes.
      constexpr double kLongestTimeout = 1e6;  // seconds; SDL takes milliseconds in an int
      SDL_WaitEventTimeout(nullptr, idle >= kLongestTimeout
                                        ? -1
                                        : std::max(1, static_cast<int>(std::ceil(idle * 1000))));
    }
    heard_ = false;
    SDL_Event event;
    while (running && SDL_PollEvent(&event)) running = HandleEvent(event);
    if (!running || world_.QuitRequested()) break;
    // Woken before anything is due by events that reach nothing (the mouse moving over the
    // table with no button down, say): back to sleep without a frame.
    if (!heard_ && now() < due) continue;

    const Uint64 start = SDL_GetPerformanceCounter();
    const float delta = static_cast<float>((start - last) / frequency);
    last = start;
    Frame(std::min(delta, kLongestFrame));

    // Vsync already paces most displays; this holds the target where it does not (software
    // drawing, a minimised window).
    if (const int fps = world_.TargetFrameRate(); fps > 0) {
      const double spent = (SDL_GetPerformanceCounter() - start) / frequency;
      const double left = 1.0 / fps - spent;
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    due = now() + IdleSeconds();
  }
  SetPaused(true);
}

bool Backend::RunFrames(int frames, const std::filesystem::path& png) {
  if (!ok()) return false;
  WindowMemoryTouched();
  constexpr float kStep = 1.f / 60;
  for (int i = 0; i < std::max(1, frames); ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (!HandleEvent(event)) return false;
    UpdateScreenSize();
    world_.Step(kStep);
    ++frames_;
    renderer_->Invalidate();  // every frame drawn: what a present leaves behind is undefined
    renderer_->Draw(world_);
    // Read before presenting: what the back buffer holds after a present is undefined.
    if (i == std::max(1, frames) - 1 && !WriteScreenshot(png)) return false;
    Present();
  }
  return true;
}

bool Backend::WriteScreenshot(const std::filesystem::path& png) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error("sdl: screenshot: no drawable size: ", SDL_GetError());
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(surface);
  bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 cairo_image_surface_get_data(surface),
                                 cairo_image_surface_get_stride(surface)) == 0;
  if (!ok) Log::Error("sdl: screenshot: could not read the pixels: ", SDL_GetError());
  cairo_surface_mark_dirty(surface);
  if (ok) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
    ok = status == CAIRO_STATUS_SUCCESS;
    if (!ok)
      Log::Error("sdl: screenshot: could not write ", png.string(), ": ",
                 cairo_status_to_string(status));
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace engine::sdl
