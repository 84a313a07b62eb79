// Window shapes from a mask. Each row is cut into runs of pixels that differ from the key; a row
// whose runs are the same as the row above extends those rectangles downwards instead of adding
// new ones. The result is in y-x banded order (by top, then left; one band shares top and bottom),
// the order a Windows region's data takes, so it can be handed to ExtCreateRegion as it is.
#include "gfx/region.h"

namespace calyx {

std::vector<Box> RegionFromBitmap(BitmapView bitmap, Colour key) {
  std::vector<Box> rects;
  if (bitmap.format != PixelFormat::Bgr24) return rects;
  std::size_t band_start = 0;  // first rectangle of the band the previous row belongs to
  std::vector<Box> row_runs;
  for (int32_t y = 0; y < bitmap.height; ++y) {
    row_runs.clear();
    const uint8_t* p = bitmap.Row(y);
    for (int32_t x = 0; x < bitmap.width;) {
      const auto differs = [&](std::ptrdiff_t i) { return p[3 * i] != key.b || p[3 * i + 1] != key.g || p[3 * i + 2] != key.r; };
      if (!differs(x)) {
        ++x;
        continue;
      }
      const int32_t start = x;
      while (x < bitmap.width && differs(x)) ++x;
      row_runs.push_back({start, y, x - start, 1});
    }
    const std::size_t band_size = rects.size() - band_start;
    bool same = !row_runs.empty() && band_size == row_runs.size() && rects[band_start].bottom() == y;
    for (std::size_t i = 0; same && i < row_runs.size(); ++i) {
      same = rects[band_start + i].left == row_runs[i].left && rects[band_start + i].width == row_runs[i].width;
    }
    if (same) {
      for (std::size_t i = band_start; i < rects.size(); ++i) ++rects[i].height;
    } else if (!row_runs.empty()) {
      band_start = rects.size();
      rects.insert(rects.end(), row_runs.begin(), row_runs.end());
    }
  }
  return rects;
}

}  // namespace calyx
