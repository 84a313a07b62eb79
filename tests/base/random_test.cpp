#include "base/random.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace calyx {
namespace {

// Values worked out by hand (seed × 134775813 + 1 mod 2^32; a draw the upper half of seed × n).
TEST(Random, FollowsTheSequenceWorkedOutByHand) {
  Random random(1);
  const uint32_t seeds[] = {134775814u, 3698175007u, 870078620u, 1172187917u, 2884733762u};
  for (const uint32_t seed : seeds) {
    random(10);
    EXPECT_EQ(random.seed(), seed);
  }
  random.set_seed(0);
  const std::pair<uint32_t, uint32_t> draws[] = {{100, 0},  {100, 3},  {100, 86},    {100, 20},
                                                 {100, 27}, {7, 4},    {1000000, 318691}};
  for (const auto& [n, expected] : draws) EXPECT_EQ(random(n), expected) << "Random(" << n << ")";
  random.set_seed(0xFFFFFFFFu);
  // The seed becomes 4160191484, and 4160191484 × 10 >> 32 is 9.
  EXPECT_EQ(random(10), 9u);
  EXPECT_EQ(random.seed(), 4160191484u);
}

TEST(Random, ZeroGivesZeroAndRangesAreCovered) {
  Random random(12345);
  EXPECT_EQ(random(0), 0u);
  std::set<uint32_t> seen;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t v = random(10);
    ASSERT_LT(v, 10u);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
}  // namespace calyx
