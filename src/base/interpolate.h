// The integer step between two values that the animations move by (streaks, bars, caption fades).
#pragma once

#include <cstdint>

namespace calyx {

// a when a equals b (nothing divided), else a + (b − a) × c div d, truncated toward zero.
int32_t Interpolate(int32_t a, int32_t b, uint16_t c, uint16_t d);

}  // namespace calyx
