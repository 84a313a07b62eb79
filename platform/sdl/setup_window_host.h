// The setup window on SDL: the picture in a borderless window cut to the mask's shape, its mouse
// input routed through the core's setup model, whose answers (move, open an address, end) it obeys.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "event_loop.h"
#include "setup/setup_window.h"

namespace calyx::sdl {

// Shows the window modally, centred on the desktop that the monitors span; returns when the system
// asks it to close. exitProc ends the process.
void ShowSetupWindow(EventLoop& loop, SetupWindow& model, const std::vector<SDL_Rect>& monitors,
                     const std::function<void()>& exitProc);

}  // namespace calyx::sdl
