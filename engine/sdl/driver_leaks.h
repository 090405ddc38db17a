#pragma once

// What the window's drivers do that LeakSanitizer would take for our leaks, handled in
// sanitizer builds only (elsewhere all of it is a no-op).
namespace engine::sdl::driver_leaks {

// SDL's D-Bus connection, opened with the video subsystem, keeps a buffer for the life of
// the process. What is allocated while one of these lives (the window and its renderer being
// made) belongs to SDL and its drivers and is left out of the leak check; everything else
// is still checked.
class Ignored {
 public:
  Ignored();
  ~Ignored();
  Ignored(const Ignored&) = delete;
  Ignored& operator=(const Ignored&) = delete;
};

// The GL driver is unloaded when SDL shuts down, and with it the globals that point at what
// it still holds: the check would then see those blocks as lost, in a library it can no
// longer name. Called before SDL shuts down, this keeps every loaded library in memory.
void KeepLibrariesLoaded();

// Kept loaded, Mesa's software rasteriser keeps its worker threads to the end too, and
// LeakSanitizer's thread tracer sometimes crashes stopping them. Called before the renderer
// is made, this has it draw on the calling thread (unless the environment says otherwise).
void SingleThreadedSoftwareGl();

}  // namespace engine::sdl::driver_leaks
