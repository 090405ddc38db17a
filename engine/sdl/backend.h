#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/sdl/present_log.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_audio.h"

namespace engine::sdl {

struct BackendOptions {
  int width = 540;  // window size in points, capped at the desktop's size
  int height = 960;
  bool hidden = false;  // no visible window (tests)
  std::string title = "Klondike";
};

// SDL's video, started on the calling thread before the program starts any other. The
// start may fork a helper (the desktop bus's autolaunch where no session bus is named), and
// a child forked while another thread holds a lock (the allocator's, say) waits on it for
// ever, and the start with it. A Backend made while one lives shares this start.
class VideoStart {
 public:
  VideoStart();
  ~VideoStart();
  VideoStart(const VideoStart&) = delete;
  VideoStart& operator=(const VideoStart&) = delete;

 private:
  bool started_ = false;
};

// The desktop backend: the window, its renderer, the mixer, and the frame loop that feeds
// the world events and real time. It installs its audio device, the Pango text metrics and
// the URL opener into the world, which must outlive it.
class Backend {
 public:
  Backend(World& world, const BackendOptions& options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // False when the window or its renderer could not be made (logged); Run does nothing then.
  bool ok() const { return renderer_ != nullptr; }

  // Runs frames until the window is closed (or SIGTERM / SIGINT) or the world asks to quit.
  // The world hears the app pause before the loop ends.
  void Run();
  // Renders `frames` frames at a fixed 1/60 s without waiting and writes the last one to a
  // PNG file. False (logged) when it could not.
  bool RunFrames(int frames, const std::filesystem::path& png);

  // One SDL event into the world's input and app pause; false when it asks to quit.
  bool HandleEvent(const SDL_Event& event);
  // Whether an event handled since the last frame reached the world or the window, so the
  // next frame is wanted.
  bool Heard() const { return heard_; }
  // Measures the drawable size and hands it to the world when it changed.
  void UpdateScreenSize();
  // Steps the world by `delta` seconds, then draws and presents the frame if it looks
  // different from the last one presented.
  void Frame(float delta);

  // Tells the world the app is paused (or resumed) unless it already knows.
  void SetPaused(bool paused);

  // Frames stepped since the start.
  std::uint64_t frames() const { return frames_; }
  bool paused() const { return paused_; }
  SDL_Window* window() const { return window_; }
  Renderer& renderer() { return *renderer_; }
  SdlAudio& audio() { return *audio_; }

 private:
  bool OpenWindow(const BackendOptions& options);
  // The size, in the window system's units, capped at the desktop's (logged when it is).
  SDL_Point FitDesktop(int width, int height) const;
  // The GL renderer where a GPU draws it, SDL's software renderer elsewhere (logged).
  bool MakeRenderer();
  bool Dispatch(const SDL_Event& event);
  void TouchWindowMemory();
  void WindowMemoryTouched();
  // Presents the frame drawn; after the first, opens the sound device.
  void Present();
  Vec2 WindowToPixels(float x, float y) const;
  Vec2 TouchToPixels(float x, float y) const;
  double IdleSeconds() const;
  bool WriteScreenshot(const std::filesystem::path& png);

  World& world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<SdlAudio> audio_;
  bool videoStarted_ = false;
  bool paused_ = false;
  bool fingerDown_ = false;
  bool heard_ = false;  // an event since the last frame reached the world or the window
  SDL_FingerID finger_ = 0;
  int pixelW_ = 0, pixelH_ = 0;
  std::uint64_t frames_ = 0;
  PresentLog presentLog_;
  std::thread toucher_;
};

}  // namespace engine::sdl
