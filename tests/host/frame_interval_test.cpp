// The frame interval in 32-bit two's complement, handed on unsigned.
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

}  // namespace
}  // namespace calyx
