// SDL events into the world: the one pointer (the mouse, or the first finger only), the
// keys the game knows, and app pause and resume.
#include "engine/core/log.h"
#include "engine/sdl/backend.h"

namespace engine::sdl {
namespace {

// The keys the game knows; every other key is left out.
Key GameKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F2:
      return Key::F2;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_h:
      return Key::H;
    case SDLK_n:
      return Key::N;
    case SDLK_q:
      return Key::Q;
    case SDLK_z:
      return Key::Z;
    default:
      return Key::Other;
  }
}

}  // namespace

void Backend::SetPaused(bool paused) {
  // Minimising also loses the focus (and restoring gains it): the world hears each once.
  if (paused == paused_) return;
  paused_ = paused;
  world_.SendAppPause(paused);
}

Vec2 Backend::WindowToPixels(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Window coordinates are points; on a high-density display the drawable has more pixels.
  const float sx = w > 0 ? static_cast<float>(pixelW_) / w : 1.f;
  const float sy = h > 0 ? static_cast<float>(pixelH_) / h : 1.f;
  return {x * sx, y * sy};
}

Vec2 Backend::TouchToPixels(float x, float y) const {
  return {x * static_cast<float>(pixelW_), y * static_cast<float>(pixelH_)};
}

bool Backend::HandleEvent(const SDL_Event& e) {
  WindowMemoryTouched();
  const bool running = Dispatch(e);
  // Input for the world, and whatever happens to the window or the app, want a frame; the
  // mouse moving with no button down, or a key the game does not know, do not.
  switch (e.type) {
    case SDL_WINDOWEVENT:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      heard_ = true;
      break;
    default:
      heard_ = heard_ || world_.input().HasQueuedEvents();
      break;
  }
  return running;
}

bool Backend::Dispatch(const SDL_Event& e) {
  Input& input = world_.input();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      SetPaused(true);
      return false;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive again as synthesized mouse events; the finger events handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.PushPress(
            WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        input.PushRelease(
            WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      input.PushMove(
          WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;

    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // one pointer: a second finger is ignored
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      input.PushPress(TouchToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        input.PushMove(TouchToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      input.PushRelease(TouchToPixels(e.tfinger.x, e.tfinger.y));
      break;

    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const Key key = GameKey(e.key.keysym.sym);
      if (key == Key::Other) break;
      const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      input.PushKey(key, static_cast<KeyMod>((ctrl ? 1 : 0) | (shift ? 2 : 0)));
      break;
    }

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // Uncovered: what the window showed may be gone, though nothing changed.
          renderer_->Invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;

    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The renderer lost its textures; they are made again as they are drawn.
      Log::Info("sdl: the renderer was reset; pictures are made again");
      renderer_->ClearCache();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace engine::sdl
