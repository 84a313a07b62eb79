#include "base/interpolate.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(Interpolate, WorkedValues) {
  const struct {
    int32_t a, b;
    uint16_t c, d;
    int32_t expected;
  } cases[] = {
      {10, 20, 5, 10, 15},  {20, 10, 5, 10, 15},   {0, -7, 1, 2, -3},  // toward zero, not −4
      {5, 5, 3, 0, 5},                                                  // equal ends: nothing divided
      {1, -145, 13, 11, -171},                                          // c beyond d overshoots b
      {0, 100, 0, 25, 0},   {0, 100, 25, 25, 100}, {-50, 50, 65535, 65535, 50},
      {200, 0, 50, 255, 161}, {7, 9, 1, 0, 7},                          // zero divisor takes no step
      {0, 2, 65535, 1, 131070},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Interpolate(c.a, c.b, c.c, c.d), c.expected) << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
}

}  // namespace
}  // namespace calyx
