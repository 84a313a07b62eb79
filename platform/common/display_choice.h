// Which display system the Linux saver runs on: Wayland of its own or X11 (also Xwayland's), as
// CALYX_DISPLAY forces it or as the session and the command line suggest.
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

}  // namespace calyx
