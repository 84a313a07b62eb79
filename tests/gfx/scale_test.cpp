/*
 * Checks nearest-neighbour scaling against a floating-point model of the sampling rule.
 * CentreIndex gives the source index for one axis, and the first test applies it to x and y
 * separately to build the expected canvas. The enlarging test examines that rule by itself, on
 * column indices without any bitmap.
 */
#include "gfx/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "canvas.h"

namespace calyx {
namespace {

using test::Canvas;
using test::SameBytes;

// The documented rule: destination pixel i shows the source pixel under its centre.
int32_t CentreIndex(int32_t i, int32_t source_size, int32_t destination_size) {
  // The 0.5 makes the whole product a double, so nothing is truncated before floor. Halving 8
  // columns to 4 gives 1, 3, 5, 7: for i = 1, 1.5 * 8 / 4 = 3.
  return static_cast<int32_t>(std::floor((i + 0.5) * source_size / destination_size));
}

TEST(ScaleNearest, SamplesTheSourcePixelUnderEachCentre) {
  const struct {
    int32_t sw, sh, dw, dh;
  } cases[] = {{4, 3, 8, 6},  {8, 6, 4, 3},     {3, 7, 7, 3},    {1, 1, 5, 4},     {5, 4, 1, 1},
               {7, 5, 7, 9},  {640, 4, 1280, 3}, {1024, 2, 1920, 5}, {17, 13, 16, 14}, {33, 2, 100, 2}};
  for (const auto& c : cases) {
    Canvas src(c.sw, c.sh, 3), actual(c.dw, c.dh, 4), expected(c.dw, c.dh, 4);
    ScaleNearest(src.view(), actual.view());
    for (int32_t y = 0; y < c.dh; ++y)
      for (int32_t x = 0; x < c.dw; ++x)
        expected.Set(x, y, src.At(CentreIndex(x, c.sw, c.dw), CentreIndex(y, c.sh, c.dh)));
    EXPECT_TRUE(SameBytes(actual, expected)) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
  }
}

// Enlarging shows every source column, each repeated one way or the other by at most one.
TEST(ScaleNearest, EnlargingRepeatsEveryColumnEvenly) {
  for (const auto& [s, d] : {std::pair{1024, 1280}, {640, 1920}, {800, 801}, {3, 3840}}) {
    std::multiset<int32_t> used;
    for (int32_t i = 0; i < d; ++i) used.insert(CentreIndex(i, s, d));
    size_t fewest = SIZE_MAX, most = 0;
    for (int32_t k = 0; k < s; ++k) {
      // count gives 0 for a column that was never sampled, so a skipped column pulls fewest below
      // 1. For 800 to 801, one column appears twice and the rest once.
      fewest = std::min(fewest, used.count(k));
      most = std::max(most, used.count(k));
    }
    EXPECT_GE(fewest, 1u) << s << " -> " << d;
    EXPECT_LE(most - fewest, 1u) << s << " -> " << d;
  }
}

TEST(ScaleNearest, EqualSizesAreAPlainCopy) {
  // actual starts from different contents than src, so leaving it unwritten would not pass.
  Canvas src(13, 5, 8), actual(13, 5, 9), expected(13, 5, 8);
  ScaleNearest(src.view(), actual.view());
  EXPECT_TRUE(SameBytes(actual, expected));
}

TEST(ScaleNearest, LeavesOtherFormatsAndEmptyBitmapsAlone) {
  Canvas src(4, 4, 1), dst(6, 6, 2), before(6, 6, 2);
  ScaleNearest(src.view(PixelFormat::Indexed8), dst.view());
  ScaleNearest(src.view(), dst.view(PixelFormat::Other));
  // A zero width with otherwise valid fields tests the empty-source case alone.
  ScaleNearest({src.view().data, 0, 4, src.view().stride, PixelFormat::Bgr24}, dst.view());
  EXPECT_TRUE(SameBytes(dst, before));
}

}  // namespace
}  // namespace calyx
