// Rounding of scene positions: nearest integer, halves to even, in extended precision.
#pragma once

#include <cstdint>

namespace calyx {

// x rounded to the nearest integer, an exact half going to the even neighbour.
int32_t Nearest(long double x);

// Nearest(size ÷ 100 × percent), both steps in long double, as every percentage position is placed.
int32_t PercentOf(int32_t size, long double percent);

}  // namespace calyx
