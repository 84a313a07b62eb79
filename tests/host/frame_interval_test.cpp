// The frame interval in 32-bit two's complement, handed on unsigned, when a frame tick comes within
// another tick's slack, and when a periodic tick comes next.
#include "host/frame_interval.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(FrameInterval, FromPriority) {
  const struct {
    int32_t priority;
    uint32_t interval;
  } cases[] = {
      {0, 259},           {kDefaultPriority, 159}, {100, 59},           {129, 1},
      {-1, 261},          {-100, 459},             {130, 4294967295u},  {200, 4294967155u},
      {INT32_MAX, 261u},  {INT32_MIN, 259u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameInterval(c.priority), c.interval) << c.priority;
    EXPECT_EQ(FrameInterval(c.priority) % 2, 1u);
  }
}

// A reset tick due at 1000 with 160 ms of slack, frame ticks before, at and after it, and counts
// that wrap past 2^32 between the two.
TEST(FrameInterval, FrameTickWithinASlack) {
  constexpr uint32_t kBefore = 0u - 112u;  // 112 ms before the count wraps to 0
  const struct {
    uint32_t due, frame_due, interval;
    bool within;
  } cases[] = {
      {1000, 1000, 159, true},         {1000, 1160, 159, true},        {1000, 1161, 159, false},
      {1000, 100, 159, true},          {1000, 100, 500, true},         {1000, 250, 500, false},
      {1000, 1100, 0, false},          {1000, 1000, FrameInterval(130), false},
      {0u - 64u, 64, 1000, true},      {0u - 64u, 100, 1000, false},   {48, kBefore, 159, true},
      {48, kBefore, 400, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameTickWithin(c.due, 160, c.frame_due, c.interval), c.within)
        << c.due << " " << c.frame_due << " every " << c.interval;
  }
}

// A tick run on time, late by less than its interval (it keeps its times) and by more (none is made
// up for), also where the count wraps.
TEST(FrameInterval, NextTickDueKeepsTheTimesAndMakesUpForNone) {
  const struct {
    uint32_t due, now, next;
  } cases[] = {
      {1000, 1000, 2000}, {1000, 1159, 2000}, {1000, 1999, 2000}, {1000, 2000, 3000},
      {1000, 3500, 4500}, {0u - 300u, 100, 700},  {0u - 300u, 0u - 200u, 700}, {0u - 300u, 800, 1800},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextTickDue<uint32_t>(c.due, 1000, c.now), c.next) << c.due << " at " << c.now;
    EXPECT_EQ(NextTickDue<uint64_t>(uint64_t{c.due} + (1ull << 32), 1000, uint64_t{c.now} + (1ull << 32) +
                                        (c.now < c.due ? 1ull << 32 : 0)),
              uint64_t{c.next} + (1ull << 32) + (c.next < c.due ? 1ull << 32 : 0))
        << "64-bit " << c.due << " at " << c.now;
  }
}

}  // namespace
}  // namespace calyx
