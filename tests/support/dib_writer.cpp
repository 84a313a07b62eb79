// The header fields are placed by their offsets, so a test can overwrite any of them afterwards.
#include "support/dib_writer.h"

namespace calyx::test {

void Put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> WriteDib(const DibLayout& s, const DibPixels& pixels) {
  const int32_t rows = s.height < 0 ? -s.height : s.height;
  const std::size_t colours = s.bits == 8 ? (s.colours_used ? s.colours_used : 256) : s.colours_used;
  const std::size_t entry = s.header == 12 ? 3 : 4;
  const std::size_t stride = (std::size_t(s.width) * s.bits + 31) / 32 * 4;
  const std::size_t file_header = s.file ? 14 : 0;
  const std::size_t pixels_at = file_header + s.header + colours * entry + (s.file ? s.gap : 0);
  std::vector<uint8_t> b(pixels_at + stride * rows, 0);
  if (s.file) {
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(pixels_at));
  }
  const std::size_t h = file_header;
  Put32(b, h, s.header);
  if (s.header == 12) {
    Put16(b, h + 4, uint32_t(s.width));
    Put16(b, h + 6, uint32_t(s.height));
    Put16(b, h + 8, 1);
    Put16(b, h + 10, uint32_t(s.bits));
  } else {
    Put32(b, h + 4, uint32_t(s.width));
    Put32(b, h + 8, uint32_t(s.height));
    Put16(b, h + 12, 1);
    Put16(b, h + 14, uint32_t(s.bits));
    Put32(b, h + 32, s.colours_used);
  }
  for (std::size_t i = 0; i < colours; ++i) {
    const Colour c = pixels.palette(int(i));
    uint8_t* p = &b[h + s.header + i * entry];
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* row = &b[pixels_at + stride * std::size_t(s.height < 0 ? y : rows - 1 - y)];
    for (int32_t x = 0; x < s.width; ++x) {
      if (s.bits == 8) {
        row[x] = pixels.index(x, y);
      } else {
        const Colour c = pixels.colour(x, y);
        row[3 * x] = c.b;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.r;
      }
    }
  }
  return b;
}

}  // namespace calyx::test
