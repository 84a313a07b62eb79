// What SDL does not say about the X display: the monitors as Xinerama lists them, and windows of
// other programs that we draw into without taking their input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace calyx::sdl {

// Every monitor in screen coordinates, the primary first: Xinerama's heads where the server has
// them (also what RandR reports as monitors), else SDL's displays.
std::vector<SDL_Rect> Monitors();

// An SDL window over an X window of another program (0: the root window), made with the X11 video
// driver. SDL asks for that window's input, which X refuses where another client already takes
// button presses; such refusals are ignored, and the input SDL asked for is given back, so that
// the window's owner keeps its input. Nothing when the window does not exist.
SDL_Window* WindowFromForeign(uint32_t window);

// Whether the X window behind the SDL window still exists.
bool ForeignWindowExists(SDL_Window* window);

}  // namespace calyx::sdl
