// The frame interval in 32-bit two's complement, handed on unsigned, and when a frame tick comes
// within another tick's slack.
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

}  // namespace
}  // namespace calyx
