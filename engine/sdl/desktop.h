#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

// What the desktop under the window offers, asked before the window shows: whether its GL
// is a GPU's, and how many pixels it gives a point.
namespace engine::sdl::desktop {

// Why GL on the window's display would be drawn by a software rasteriser, or an empty
// string when it looks like a GPU's (or cannot be told: then the GL renderer is tried and
// its GL_RENDERER asked). Asked of the X server, without loading a GL driver: loading one
// costs more memory and start-up time than the rest of the game.
std::string SoftwareGlReason(SDL_Window* window);

// True for the GL_RENDERER names of the software rasterisers (llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser(std::string_view glRenderer);

// GL_RENDERER of the current GL context; empty without one.
std::string CurrentGlRenderer();

// Mesa's software rasteriser starts a thread per core, which a card game never needs;
// four keep its frames as quick (unless the environment says otherwise). Called before
// any GL driver is loaded.
void LimitSoftwareGlThreads();

// Pixels per point where SDL leaves scaling to the program (X11, which gives windows in
// pixels): KLONDIKE_SCALE, else GDK_SCALE, else the X resources' Xft.dpi over 96; 1 when
// none says. Where SDL scales by itself (a high-density drawable) this is 1.
float Scale(SDL_Window* window);

// A scale as the environment writes it ("2", "1.5"): 0.5 to 4, or nothing.
std::optional<float> ParseScale(std::string_view text);
// The scale an X resource string's "Xft.dpi" line gives (dpi / 96), or nothing.
std::optional<float> ScaleFromXResources(std::string_view resources);

}  // namespace engine::sdl::desktop
