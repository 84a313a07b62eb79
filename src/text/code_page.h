// The texts' code page, Windows-1252: each byte one Unicode character, and typed text (UTF-8, as
// the Linux and web front ends receive it) turned into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calyx {

// The Unicode character of a Windows-1252 byte.
uint32_t Windows1252CodePoint(uint8_t byte);

// Characters the code page lacks are left out, and so are bytes that are not UTF-8.
std::string Windows1252FromUtf8(std::string_view utf8);

}  // namespace calyx
