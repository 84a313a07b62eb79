// UTF-8 decoded character by character and looked up in the painter's Windows-1252 table.
#include "text_codes.h"

#include <cstdint>

#include "freetype_painter.h"

namespace calyx::sdl {
namespace {

// The byte of a code point, or -1.
int ByteOf(uint32_t code) {
  for (int byte = 0; byte < 256; ++byte) {
    if (Windows1252CodePoint(static_cast<uint8_t>(byte)) == code) return byte;
  }
  return -1;
}

}  // namespace

std::string Windows1252FromUtf8(std::string_view utf8) {
  std::string text;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (lead >= 0x80 && lead < 0xC0) {  // a stray continuation byte
      ++i;
      continue;
    }
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    uint32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3Fu);
    i += length;
    if (const int byte = ByteOf(code); byte >= 0) text += static_cast<char>(byte);
  }
  return text;
}

}  // namespace calyx::sdl
