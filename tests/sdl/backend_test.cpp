/*
 * Feeds hand-built SDL events to a backend and checks what comes out in the world it serves:
 * pointer presses and taps, keys, pauses, the screen size and drawn frames. The fixture gives the
 * world one node that can be hit everywhere, and the Recorder on it collects what arrives. A test
 * either calls HandleEvent itself, stepping the world before it looks at pointer or key input, or
 * hands control to Run or RunFrames and then looks at the frame count and what was recorded.
 */
#include "engine/sdl/backend.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Keeps events in their order of arrival, so a test compares whole sequences and an extra or
// missing event fails it just as a misplaced one does.
struct Recorder : Behaviour {
  std::vector<Vec2> presses, taps;
  std::vector<bool> pauses;
  // Called from OnStart, so a test can prepare work that needs a started behaviour, such as a
  // timer, before the loop runs.
  std::function<void()> onStart;
  void OnStart() override {
    if (onStart) onStart();
  }
  void OnPointerDown(const PointerEvent& e) override { presses.push_back(e.screen); }
  void OnTap(const PointerEvent& e) override { taps.push_back(e.screen); }
  void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

// A backend on SDL's dummy video driver: a 400 x 600 window drawn in software, no display.
class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL looks at these variables when its video and audio start, so they must be set before the
    // backend is built. The last argument, 1, replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Node& everywhere = world.CreateNode("everywhere");
    // With the whole screen as its hit area the node gets a press at whatever position a test
    // picks, so an empty list means that the backend dropped the event.
    everywhere.hit = HitArea{.fullScreen = true};
    recorder = &everywhere.Add<Recorder>();
    backend = std::make_unique<sdl::Backend>(world, sdl::BackendOptions{400, 600, true});
    ASSERT_TRUE(backend->ok());
  }
  void TearDown() override { backend.reset(); }

  // Positions are window pixels. The defaults stand for an ordinary mouse, id 0, and its left
  // button, 1.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Positions are fractions of the window, 0 to 1, as SDL reports touches, not pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  static SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  // Declared before the backend, which is built on it, so that it is also destroyed after it.
  World world;
  // Refers to the behaviour SetUp adds to a node of the world; the fixture does not own it.
  Recorder* recorder = nullptr;
  std::unique_ptr<sdl::Backend> backend;
};

TEST_F(BackendTest, MeasuresTheDrawableAndInstallsItsServices) {
  EXPECT_EQ(world.ScreenWidth(), 400);
  EXPECT_EQ(world.ScreenHeight(), 600);
  EXPECT_EQ(&world.audio(), &backend->audio());
  // Real font metrics, not the character-count guess.
  EXPECT_GT(world.textMetrics().Width("WWWW", 20, false),
            2 * world.textMetrics().Width("iiii", 20, false));
}

// SDL's dummy display is 1024 x 768: a window asked bigger than the desktop would take memory
// for pixels nobody can see (16384 x 16384 took 6 GB).
TEST_F(BackendTest, AWindowLargerThanTheDesktopIsCappedAtItsSize) {
  // The fixture's backend goes first, so that two never serve the same world at once.
  backend.reset();
  for (auto [w, h] : {std::pair{16384, 16384}, {5000, 500}}) {
    sdl::Backend big(world, sdl::BackendOptions{w, h, true});
    ASSERT_TRUE(big.ok());
    // Each side is capped by itself: 5000 x 500 becomes 1024 x 500.
    EXPECT_EQ(world.ScreenWidth(), std::min(w, 1024)) << w << "x" << h;
    EXPECT_EQ(world.ScreenHeight(), std::min(h, 768)) << w << "x" << h;
  }
}

// Where SDL leaves the scale to the program (X11, and its dummy driver here), the desktop's
// pixels per point size the window: the same points at more pixels, capped at the desktop.
TEST_F(BackendTest, TheDesktopsScaleGivesTheWindowItsPixels) {
  backend.reset();
  struct Case {
    const char* scale;
    int w, h;
  };
  // 300 x 350 points at 1.5 are 450 x 525 pixels; at 4 they would be 1200 x 1400, so both sides
  // are capped. A scale that cannot be read counts as 1.
  for (const Case& c : {Case{"2", 600, 700}, Case{"1.5", 450, 525}, Case{"4", 1024, 768},
                        Case{"nonsense", 300, 350}}) {
    setenv("KLONDIKE_SCALE", c.scale, 1);
    sdl::Backend scaled(world, sdl::BackendOptions{300, 350, true});
    // Removed before the assertion, which leaves the test when it fails and would otherwise keep
    // the scale set for later tests.
    unsetenv("KLONDIKE_SCALE");
    ASSERT_TRUE(scaled.ok());
    EXPECT_EQ(world.ScreenWidth(), c.w) << c.scale;
    EXPECT_EQ(world.ScreenHeight(), c.h) << c.scale;
  }
}

TEST_F(BackendTest, OnlyTheMouseAndTheFirstFingerReachThePointer) {
  // SDL puts this id on the mouse events it makes up from touches. The touch arrives as finger
  // events too, so taking both would count one tap twice.
  const Uint32 touch = SDL_TOUCH_MOUSEID;
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Vec2> presses, taps;
  };
  // Finger positions are scaled by the 400 x 600 window: 0.5 and 0.25 give the pixel (200, 150).
  const std::vector<Case> cases = {
      {"left button click",
       {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEBUTTONUP, 100, 200)},
       {{100, 200}},
       {{100, 200}}},
      {"mouse events made from a touch",
       {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, touch), Mouse(SDL_MOUSEBUTTONUP, 100, 200, touch)},
       {},
       {}},
      {"right button",
       {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, 3), Mouse(SDL_MOUSEBUTTONUP, 5, 5, 0, 3)},
       {},
       {}},
      {"one finger, in window fractions",
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
       {{200, 150}},
       {{200, 150}}},
      {"a second finger is ignored",
       {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
        Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), Finger(SDL_FINGERUP, 8, 0.9f, 0.9f),
        Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
       {{200, 150}},
       {{200, 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder->presses.clear();
    recorder->taps.clear();
    // True means carry on, and ignored events give it as well; quitting is what returns false.
    for (const SDL_Event& e : c.events) EXPECT_TRUE(backend->HandleEvent(e));
    world.Step(1.f / 60);
    EXPECT_EQ(recorder->presses, c.presses);
    EXPECT_EQ(recorder->taps, c.taps);
  }
}

TEST_F(BackendTest, KeysBecomeTheGamesKeys) {
  const std::pair<SDL_Keycode, Key> cases[] = {{SDLK_ESCAPE, Key::Escape},
                                               {SDLK_RETURN, Key::Enter},
                                               {SDLK_KP_ENTER, Key::Enter},
                                               {SDLK_SPACE, Key::Space},
                                               {SDLK_BACKSPACE, Key::Backspace},
                                               {SDLK_LEFT, Key::Left},
                                               {SDLK_RIGHT, Key::Right},
                                               {SDLK_UP, Key::Up},
                                               {SDLK_DOWN, Key::Down},
                                               {SDLK_F1, Key::F1},
                                               {SDLK_F2, Key::F2},
                                               {SDLK_a, Key::A},
                                               {SDLK_d, Key::D},
                                               {SDLK_h, Key::H},
                                               {SDLK_n, Key::N},
                                               {SDLK_q, Key::Q},
                                               {SDLK_z, Key::Z}};
  // Each key gets its own step, so the press found after it belongs to that key and not to the one
  // before.
  for (auto [sdlKey, key] : cases) {
    backend->HandleEvent(KeyDown(sdlKey));
    world.Step(1.f / 60);
    EXPECT_TRUE(world.input().GetKeyDown(key)) << SDL_GetKeyName(sdlKey);
  }
  // Held with Ctrl or Shift, a key is another key.
  SDL_Event ctrlZ = KeyDown(SDLK_z);
  ctrlZ.key.keysym.mod = KMOD_LCTRL;
  backend->HandleEvent(ctrlZ);
  world.Step(1.f / 60);
  EXPECT_TRUE(world.input().GetKeyDown(Key::Z, KeyMod::Ctrl));
  // The same press must not also answer to the plain key, or a Ctrl shortcut would set off the
  // plain key's action too.
  EXPECT_FALSE(world.input().GetKeyDown(Key::Z));
  SDL_Event shiftEnter = KeyDown(SDLK_RETURN);
  shiftEnter.key.keysym.mod = KMOD_RSHIFT;
  backend->HandleEvent(shiftEnter);
  world.Step(1.f / 60);
  EXPECT_TRUE(world.input().GetKeyDown(Key::Enter, KeyMod::Shift));
  backend->HandleEvent(KeyDown(SDLK_ESCAPE, true));  // held down: not a new press
  world.Step(1.f / 60);
  // The real Escape press was many steps ago, so a true here could only come from the repeat.
  EXPECT_FALSE(world.input().BackPressed());
}

TEST_F(BackendTest, PauseAndResumeAreSentOnceEachAndQuitPauses) {
  world.Step(1.f / 60);  // the recorder starts
  // Losing the focus and being minimised often come together; the second must not send another
  // pause. No step follows, so the pause has to be sent from within HandleEvent.
  for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED})
    EXPECT_TRUE(backend->HandleEvent(Window(e)));
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true}));
  for (Uint8 e : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
    backend->HandleEvent(Window(e));
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Quitting from the resumed state sends one more pause before the loop is told to stop, which
  // gives behaviours a last chance to act.
  EXPECT_FALSE(backend->HandleEvent(quit));
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true}));
}

// Half a second with nothing moving but one timer: an idle loop sleeps through it in a few
// frames; a spinning one would step some thirty.
TEST_F(BackendTest, AnIdleLoopSleepsUntilItIsNeededAndPausesBeforeLeaving) {
  // The timer is set from OnStart, inside the running loop, and its Quit is what ends Run.
  recorder->onStart = [this] { recorder->Invoke(0.5f, [this] { world.Quit(); }); };
  backend->Run();
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_LT(backend->frames(), 10u);
  // One frame starts the recorder and a later one fires the timer, so fewer than two would mean
  // that the timer never ran in the loop.
  EXPECT_GE(backend->frames(), 2u);
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true}));
}

// The mouse moving over an idle table with no button down reaches nothing: it must not cost
// a frame for each of its events.
TEST_F(BackendTest, EventsThatReachNothingDoNotWakeAnIdleLoop) {
  recorder->onStart = [this] { recorder->Invoke(0.5f, [this] { world.Quit(); }); };
  std::atomic<bool> done = false;
  std::thread mouse([&] {
    // 200 events 5 ms apart last about a second, longer than the half-second timer, so the mouse
    // is still moving when the loop quits. About a hundred arrive before that, far over the limit
    // of ten frames.
    for (int i = 0; i < 200 && !done; ++i) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.x = 10 + i % 50;
      e.motion.y = 20;
      // SDL allows events to be pushed from another thread, and a push wakes a loop that is
      // waiting for one.
      SDL_PushEvent(&e);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  backend->Run();
  // Ends the pushing early. The join must come before the thread object and the flag it reads go
  // out of scope.
  done = true;
  mouse.join();
  EXPECT_LT(backend->frames(), 10u);
  EXPECT_TRUE(recorder->presses.empty());
}

TEST_F(BackendTest, RunFramesWritesTheLastFrameAsAPng) {
  Node& felt = world.CreateNode("felt");
  // Far larger than the window, so the pixel read at the centre is sure to be felt.
  felt.visual = Panel{.size = {100, 100}, .color = Color::Rgb(20, 110, 60)};
  const auto png = std::filesystem::path(testing::TempDir()) / "sdl_backend_frame.png";
  // A picture left by an earlier run would let the test pass without a new one being written.
  std::filesystem::remove(png);
  ASSERT_TRUE(backend->RunFrames(3, png));
  EXPECT_EQ(backend->frames(), 3u);

  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  // Cairo returns a surface object even when loading fails, so the status is checked and not the
  // pointer.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 400);
  EXPECT_EQ(cairo_image_surface_get_height(image), 600);
  const auto* row =
      cairo_image_surface_get_data(image) + 300 * cairo_image_surface_get_stride(image);
  std::uint32_t v;
  // Pixel (200, 300), the centre, at 4 bytes a pixel. Cairo keeps each as a 32-bit number in the
  // machine's byte order, so it is copied out whole.
  std::memcpy(&v, row + 200 * 4, 4);
  // The mask drops the top byte, which is alpha or unused; the rest is red, green and blue from
  // high to low, here 0x146e3c.
  EXPECT_EQ(v & 0xffffffu, (20u << 16) | (110u << 8) | 60u);
  cairo_surface_destroy(image);

  // A picture that cannot be written makes the run report failure.
  EXPECT_FALSE(backend->RunFrames(1, "/no/such/folder/frame.png"));
}

}  // namespace
