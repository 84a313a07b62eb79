// Joining changed boxes: joins that pay are made, the rest kept, and no pixel is ever lost.
#include "base/box_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace calyx {
namespace {

TEST(JoinBoxes, JoinsWhatAddsNoMoreThanThePriceOfACopy) {
  const struct {
    const char* what;
    std::vector<Box> boxes;
    int64_t joinPixels;
    std::vector<Box> joined;
  } cases[] = {
      {"side by side", {{0, 0, 10, 5}, {10, 0, 6, 5}}, 0, {{0, 0, 16, 5}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 50, {{0, 0, 15, 15}}},
      {"a gap worth a copy", {{0, 0, 10, 10}, {0, 12, 10, 10}}, 20, {{0, 0, 10, 22}}},
      {"a gap dearer than a copy", {{0, 0, 10, 10}, {0, 12, 10, 10}}, 19, {{0, 0, 10, 10}, {0, 12, 10, 10}}},
      {"a join that makes another pay", {{0, 0, 4, 4}, {6, 0, 4, 4}, {0, 4, 10, 4}}, 8, {{0, 0, 10, 8}}},
      {"nothing", {}, 1000, {}},
  };
  for (const auto& c : cases) {
    std::vector<Box> joined = JoinBoxes(c.boxes, c.joinPixels);
    EXPECT_EQ(joined, c.joined) << c.what;
  }
}

TEST(JoinBoxes, EveryPixelOfTheBoxesStaysInside) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> place(0, 90);
  std::uniform_int_distribution<int32_t> side(1, 12);
  for (int round = 0; round < 50; ++round) {
    std::vector<Box> boxes(40);
    for (Box& b : boxes) b = {place(random), place(random), side(random), side(random)};
    const std::vector<Box> joined = JoinBoxes(boxes, 30);
    EXPECT_LE(joined.size(), boxes.size());
    for (const Box& b : boxes) {
      for (int32_t y = b.top; y < b.bottom(); ++y) {
        for (int32_t x = b.left; x < b.right(); ++x) {
          ASSERT_TRUE(std::any_of(joined.begin(), joined.end(), [&](const Box& j) { return j.Contains(x, y); }))
              << "round " << round << " lost " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace calyx
