// Nearest-pixel scaling. Destination pixel i samples the source pixel under its centre:
// source index = floor((i + 0.5) × source size / destination size) = (2i + 1) × S div (2 × D).
// The rule is symmetric (reducing drops rows evenly from both ends, enlarging repeats evenly) and
// gives the identity when the sizes are equal.
#include "gfx/scale.h"

#include <cstring>
#include <vector>

namespace calyx {
namespace {

int32_t SourceIndex(int32_t i, int32_t source_size, int32_t destination_size) {
  return static_cast<int32_t>((2 * static_cast<int64_t>(i) + 1) * source_size / (2 * static_cast<int64_t>(destination_size)));
}

}  // namespace

void ScaleNearest(BitmapView source, BitmapView destination) {
  if (source.format != PixelFormat::Bgr24 || destination.format != PixelFormat::Bgr24) return;
  if (source.width <= 0 || source.height <= 0 || destination.width <= 0 || destination.height <= 0) return;
  const auto row_bytes = 3 * static_cast<std::size_t>(destination.width);
  if (source.width == destination.width && source.height == destination.height) {
    for (int32_t y = 0; y < destination.height; ++y) std::memcpy(destination.Row(y), source.Row(y), row_bytes);
    return;
  }
  // Once per scaling (at start-up), not per frame: the byte offset of every column's source pixel.
  std::vector<std::size_t> column(static_cast<std::size_t>(destination.width));
  for (int32_t x = 0; x < destination.width; ++x) {
    column[static_cast<std::size_t>(x)] = 3 * static_cast<std::size_t>(SourceIndex(x, source.width, destination.width));
  }
  int32_t previous = -1;
  for (int32_t y = 0; y < destination.height; ++y) {
    const int32_t sy = SourceIndex(y, source.height, destination.height);
    uint8_t* d = destination.Row(y);
    if (sy == previous) {
      std::memcpy(d, destination.Row(y - 1), row_bytes);
      continue;
    }
    const uint8_t* s = source.Row(sy);
    for (std::size_t x = 0; x < column.size(); ++x) {
      const uint8_t* p = s + column[x];
      d[3 * x] = p[0];
      d[3 * x + 1] = p[1];
      d[3 * x + 2] = p[2];
    }
    previous = sy;
  }
}

}  // namespace calyx
