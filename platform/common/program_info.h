// What the Linux saver says about itself without a display: its command line for --help and its
// version for --version, as a package's users and its man page expect. The Windows saver keeps the
// screen-saver rule instead (any other word opens the setup window).
#pragma once

#include <optional>
#include <span>
#include <string>

namespace calyx {

// The text to print for a command line of just --help (or -h) or --version; nothing otherwise.
std::optional<std::string> ProgramInfo(std::span<const std::string> parameters, const std::string& programName);

}  // namespace calyx
