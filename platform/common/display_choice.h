// Which display system the Linux saver runs on: Wayland of its own or X11 (also Xwayland's), as
// CALYX_DISPLAY forces it or as the session and the command line suggest; and what it says when it
// finds none.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calyx {

enum class DisplaySystem { Wayland, X11 };

// The systems to try in order; a failure of the last one is final. forced: CALYX_DISPLAY's value
// ("wayland", "x11", empty for the session's own); waylandDisplay: WAYLAND_DISPLAY's value;
// xscreensaverWindow: XSCREENSAVER_WINDOW's. None for a forced value that names no system.
std::optional<std::vector<DisplaySystem>> ChooseDisplaySystems(std::string_view forced, std::string_view waylandDisplay,
                                                               std::span<const std::string> parameters,
                                                               std::string_view xscreensaverWindow);

// Why libwayland could not even look for the compositor's socket (XDG_RUNTIME_DIR unset or not a
// path, and no WAYLAND_SOCKET or absolute WAYLAND_DISPLAY); none when it can.
std::optional<std::string> WaylandSocketProblem(std::string_view waylandSocket, std::string_view waylandDisplay,
                                                std::string_view xdgRuntimeDir);

// No compositor answers at the socket WAYLAND_DISPLAY names (empty: wayland-0).
std::string NoCompositorText(std::string_view waylandDisplay);

// The one line for a saver that reached no X display: what is missing, in the environment's words,
// and what to do. display: DISPLAY's value; waylandFailure: why Wayland was given up before, empty
// when it was not tried.
std::string NoDisplayText(std::string_view display, std::string_view waylandDisplay, std::string_view waylandFailure);

}  // namespace calyx
