// Comparing the pixels of two pictures, padding left out, with the first difference named.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gfx/bitmap.h"

namespace calyx::test {

// "x,y" of the first pixel, row by row, where two pictures of the same size differ; empty when none.
// Pictures of 24-bit and 32-bit pixels compare by colour; a 32-bit pixel must also be opaque.
std::string FirstDifference(BitmapView a, BitmapView b);
std::string FirstDifference(const Image& a, const Image& b);

// Same size and pixels; a failure names the sizes or the first difference.
::testing::AssertionResult SamePixels(BitmapView a, BitmapView b);
::testing::AssertionResult SamePixels(const Image& a, const Image& b);

}  // namespace calyx::test
