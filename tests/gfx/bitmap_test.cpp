#include "gfx/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace calyx {
namespace {

TEST(Image, IsAZeroFilledDibLayout) {
  for (const int32_t width : {0, 1, 2, 3, 4, 5, 627}) {
    Image image(width, 3);
    const BitmapView v = image.view();
    EXPECT_EQ(v.stride % 4, 0);
    EXPECT_GE(v.stride, 3 * width);
    EXPECT_LT(v.stride, 3 * width + 4);
    EXPECT_EQ(v.format, PixelFormat::Bgr24);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < width; ++x) EXPECT_EQ(v.PixelAt(x, y), (Colour{0, 0, 0}));
  }
}

TEST(Image, RefusesImpossibleSizes) {
  EXPECT_THROW(Image(-1, 4), std::invalid_argument);
  EXPECT_THROW(Image(4, -1), std::invalid_argument);
  EXPECT_THROW(Image(INT32_MAX, INT32_MAX), std::length_error);
}

TEST(BitmapView, PixelAtReadsBlueGreenRedBytes) {
  Image image(2, 2);
  uint8_t* p = image.view().Row(1) + 3;
  p[0] = 1;
  p[1] = 2;
  p[2] = 3;
  EXPECT_EQ(image.view().PixelAt(1, 1), (Colour{3, 2, 1}));
  EXPECT_TRUE(image.view().Contains(1, 1));
  EXPECT_FALSE(image.view().Contains(2, 1));
  EXPECT_FALSE(image.view().Contains(0, -1));
}

}  // namespace
}  // namespace calyx
