// Window shapes: the pixels of a mask that differ from a key colour, as rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/bitmap.h"

namespace calyx {

// Right and bottom exclusive, window coordinates.
struct RegionRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const RegionRect&, const RegionRect&) = default;
};

// Disjoint rectangles whose union is exactly the set of pixels that differ from the key.
std::vector<RegionRect> RegionFromBitmap(BitmapView bitmap, Colour key);

}  // namespace calyx
