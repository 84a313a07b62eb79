#include "base/random.h"

#include <gtest/gtest.h>

#include <set>

namespace calyx {
namespace {

TEST(Random, AdvancesAsTheLinearCongruentialGenerator) {
  Random random(1);
  random(10);
  EXPECT_EQ(random.seed(), 134775814u);
  random(10);
  EXPECT_EQ(random.seed(), static_cast<uint32_t>(134775814ull * 134775813ull + 1));
}

TEST(Random, DrawIsTheUpperHalfOfSeedTimesN) {
  Random random(0);
  // seed becomes 1: 1 × n >> 32 is 0 for every n.
  EXPECT_EQ(random(1000), 0u);
  random.set_seed(0xFFFFFFFFu);
  // seed becomes 0xFFFFFFFF × 134775813 + 1 = 4160191484 (mod 2^32).
  const uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(random(10), static_cast<uint32_t>((static_cast<uint64_t>(next) * 10) >> 32));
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
