// Typed text as SDL reports it (UTF-8) in the system's own code page, Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace calyx::sdl {

// Characters the code page lacks are left out.
std::string Windows1252FromUtf8(std::string_view utf8);

}  // namespace calyx::sdl
