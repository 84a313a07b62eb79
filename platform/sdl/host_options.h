// The Linux saver's command line: the Windows screen-saver switches, or xscreensaver's conventions
// (-root, -window-id ID, each also with two dashes), under which the host draws for us.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calyx::sdl {

// X window ids as X tools print them: decimal, or hexadecimal after "0x"; nothing for 0 or junk.
std::optional<uint32_t> ParseWindowId(std::string_view text);

// The Windows switches, passed to the core's decision unchanged.
struct WindowsCommandLine {
  std::vector<std::string> parameters;
};

// Drawing into a window the host owns: the host watches input and ends us with SIGTERM.
struct HostedWindow {
  uint32_t window = 0;  // 0: the root window
};

using HostOptions = std::variant<WindowsCommandLine, HostedWindow>;

// parameters without the program name; xscreensaverWindow is $XSCREENSAVER_WINDOW (null when unset),
// which -root prefers to the root window. A bad window id gives an error text.
std::variant<HostOptions, std::string> ParseHostOptions(std::span<const std::string> parameters,
                                                        const char* xscreensaverWindow);

}  // namespace calyx::sdl
