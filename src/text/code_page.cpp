// The code page's table, and UTF-8 decoded character by character and looked up in it.
#include "text/code_page.h"

#include <array>

namespace calyx {
namespace {

// The byte of a code point, or -1.
int ByteOf(uint32_t code) {
  for (int byte = 0; byte < 256; ++byte) {
    if (Windows1252CodePoint(static_cast<uint8_t>(byte)) == code) return byte;
  }
  return -1;
}

}  // namespace

uint32_t Windows1252CodePoint(uint8_t byte) {
  // The bytes 0x80 … 0x9F; the others equal their Unicode code point.
  static constexpr std::array<uint16_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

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

}  // namespace calyx
