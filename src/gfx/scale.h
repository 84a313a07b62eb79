// Nearest-pixel scaling: destination rows and columns repeat or skip source ones, no smoothing.
#pragma once

#include "gfx/bitmap.h"

namespace calyx {

// Fills the whole destination from the whole source; equal sizes are a plain copy.
void ScaleNearest(BitmapView source, BitmapView destination);

}  // namespace calyx
