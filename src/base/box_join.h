// Changed boxes joined into fewer, larger ones, for a front end whose every copy to the screen has a
// fixed price beside its pixels' (a canvas's putImageData).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/rect.h"

namespace calyx {

// Joins two boxes into the box holding both while that adds at most joinPixels pixels beyond the
// two (what one copy's fixed price buys); every pixel of the boxes stays in the result.
std::vector<Box> JoinBoxes(std::span<const Box> boxes, int64_t joinPixels);

}  // namespace calyx
