// What the Linux saver says about itself without a display: its command line for --help and its
// version for --version, as a package's users and its man page expect. The Windows saver keeps the
// screen-saver rule instead (any other word opens the setup window).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calyx {

// The text to print for a command line of just --help (or -h) or --version, in any case; nothing
// otherwise.
std::optional<std::string> ProgramInfo(std::span<const std::string> parameters, const std::string& programName);

// The name of the program file, after the path's last "/": the caption of the saver's messages and
// the start of its lines on standard error.
std::string ProgramFileName(std::string_view programPath);

// The local time of day in milliseconds, which seeds the scene.
uint32_t LocalMillisecondsSinceMidnight();

}  // namespace calyx
