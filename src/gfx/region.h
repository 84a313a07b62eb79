// Window shapes: the pixels of a mask that differ from a key colour, as rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "base/rect.h"
#include "gfx/bitmap.h"

namespace calyx {

// Disjoint boxes, in the mask's coordinates, whose union is exactly the set of pixels that differ
// from the key.
std::vector<Box> RegionFromBitmap(BitmapView bitmap, Colour key);

}  // namespace calyx
