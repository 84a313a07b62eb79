#include "base/nearest.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(Nearest, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double x;
    int32_t expected;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {175.35L, 175}, {2.4999L, 2}, {2.5001L, 3}, {-7.6L, -8}};
  for (const auto& c : cases) {
    EXPECT_EQ(Nearest(c.x), c.expected) << static_cast<double>(c.x);
  }
}

// The layout positions are percentages of the scene size; these are the values the scene is built on.
TEST(Nearest, PercentagesOfSceneSizes) {
  const struct {
    int32_t size;
    long double percent;
    int32_t expected;
  } cases[] = {{640, 35, 224},  {800, 35, 280},  {1024, 35, 358},  {501, 35, 175},
               {480, 25.07L, 120}, {600, 25.07L, 150}, {768, 25.07L, 193}, {1024, 25.07L, 257},
               {600, 78, 468},  {768, 90, 691},  {1024, 35.5L, 364}, {480, 4.8L, 23},
               {768, 63.5L, 488}, {600, 79, 474}, {113, 25.07L, 28}, {153, 35, 54}};
  for (const auto& c : cases) {
    EXPECT_EQ(PercentOf(c.size, c.percent), c.expected) << c.size << " x " << static_cast<double>(c.percent);
  }
}

}  // namespace
}  // namespace calyx
