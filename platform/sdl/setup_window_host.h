// The setup window on SDL: the picture in a borderless window cut to the mask's shape, its mouse
// input routed through the core's setup model, whose answers (move, open an address, end) it obeys.
#pragma once

#include <functional>

#include "event_loop.h"
#include "setup/setup_window.h"

namespace calyx::sdl {

// Shows the window modally; returns when the system asks it to close. exitProc ends the process.
void ShowSetupWindow(EventLoop& loop, SetupWindow& model, const std::function<void()>& exitProc);

}  // namespace calyx::sdl
