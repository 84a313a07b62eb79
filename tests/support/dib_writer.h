// Writes pictures in the Windows DIB layout for the decoders to read: with or without the file
// header, 8 or 24 bits, any of the three header sizes, rows bottom-up or top-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/bitmap.h"

namespace calyx::test {

void Put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v);
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v);

struct DibLayout {
  int32_t width = 3;
  int32_t height = 2;  // negative: top-down
  int bits = 24;
  bool file = true;
  uint32_t header = 40;       // 12: the core header
  uint32_t colours_used = 0;  // for 8 bits: 0 means 256
  uint32_t gap = 0;           // bytes between the palette and the pixels (files only)
};

// What the picture holds: colour(x, y) for 24 bits; index(x, y) into palette(i) for 8 bits, whose
// palette is also written into a 24-bit picture that has colours_used.
struct DibPixels {
  std::function<Colour(int32_t x, int32_t y)> colour{};
  std::function<uint8_t(int32_t x, int32_t y)> index{};
  std::function<Colour(int i)> palette{};
};

// Rows padded to 4 bytes; the header fields a decoder needs, the others zero.
std::vector<uint8_t> WriteDib(const DibLayout& s, const DibPixels& pixels);

}  // namespace calyx::test
