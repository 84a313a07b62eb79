// What a screen-saver host of the X window system asks when it starts a saver into its own window:
// -root (the window XSCREENSAVER_WINDOW names, else the whole screen) or -window-id ID, each also
// with two dashes and in any case, and --priority N, the speed chosen in the host's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calyx {

struct HostedRun {
  uint32_t window = 0;  // 0: the root window
  std::string windowName;  // how it was named, as given ("-window-id 0x2a"), for messages
  std::optional<std::string> priority;  // as given: the run's speed choice reads it
};

// X window ids as X tools print them: decimal, or hexadecimal after "0x"; nothing for 0 or junk.
std::optional<uint32_t> ParseWindowId(std::string_view text);

// The host's run, or nothing when the parameters hold no host's option (they are the screen-saver
// switches then). xscreensaverWindow: XSCREENSAVER_WINDOW's value, empty when unset. A bad window
// id, or an option without its value, raises calyx::Error.
std::optional<HostedRun> DecideHostedRun(std::span<const std::string> parameters, std::string_view xscreensaverWindow);

}  // namespace calyx
