// What the command line asks of the saver: the run mode and the window-handle token, decided on the
// text alone so that every front end carries out the same decision.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace calyx {

// The value 0 stands for "not decided yet" (RunMode{}).
enum RunMode : uint8_t {
  rmPreview = 1,
  rmChangePassword = 2,
  rmSetup = 3,
  rmSaver = 4,
  // Drawing into a window of a screen-saver host, which owns the input and the locking.
  rmHosted = 5,
};

struct RunDecision {
  RunMode mode;
  // The second token for rmPreview and rmChangePassword, empty otherwise.
  std::string handleToken;
};

// commandLine as CommandLineText builds it: case-insensitive, "-" for "/" and ":" for a blank.
RunDecision DecideRunMode(std::string_view commandLine);

// DecideRunMode of the text CommandLineText makes of the process's parameters (program name excluded).
RunDecision DecideRunModeFromParameters(std::span<const std::string> parameters);

// The window handle that the preview and the password change are given; throws ConvertError
// "'%s' is not a valid integer value" for an empty or non-numeric token.
int32_t WindowHandleFromToken(std::string_view handleToken);

}  // namespace calyx
