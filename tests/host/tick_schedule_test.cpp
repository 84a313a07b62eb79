// The ticks' schedule on a fake clock, as every front end's one timer follows it: frames at their
// interval, the reset tick every second within its slack, one wake-up a frame where the slack
// allows, late wake-ups not made up for, and the count wrapping at 2^32.
#include "host/tick_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace calyx {
namespace {

struct Followed {
  std::vector<uint32_t> frames;  // times since the start
  std::vector<uint32_t> resets;
  int wake_ups = 0;
};

// Sleeps exactly as long as the schedule asks (plus `late` ms at the wake-up numbered late_at)
// for `span` ms from `start`.
Followed Follow(uint32_t start, uint32_t interval, uint32_t span, int late_at = -1, uint32_t late = 0) {
  TickSchedule schedule;
  schedule.Start(start);
  schedule.StartFrames(start, interval);
  Followed run;
  uint32_t now = start;
  while (true) {
    uint32_t wait = schedule.Wait(now);
    if (run.wake_ups == late_at) wait += late;
    if (now + wait - start > span) break;
    now += wait;
    ++run.wake_ups;
    const DueTicks due = schedule.TakeDue(now);
    if (due.reset) run.resets.push_back(now - start);
    if (due.frame) run.frames.push_back(now - start);
  }
  return run;
}

TEST(TickSchedule, FramesAtTheirIntervalAndTheResetTickEverySecondWithinItsSlack) {
  const struct {
    uint32_t interval;
    bool one_wake_up_a_frame;
  } cases[] = {{159, true}, {1, true}, {59, true}, {160, true}, {509, false}, {8259, false}};
  for (const uint32_t start : {0u, 0xFFFFF000u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "interval " << c.interval << " from " << start);
      const uint32_t span = 20'000 + kResetSlack;  // room for the twentieth reset tick's slack
      const Followed run = Follow(start, c.interval, span);
      ASSERT_EQ(run.frames.size(), span / c.interval);
      for (size_t i = 0; i < run.frames.size(); ++i) ASSERT_EQ(run.frames[i], c.interval * (i + 1));
      ASSERT_EQ(run.resets.size(), 20u);
      for (size_t i = 0; i < run.resets.size(); ++i) {
        const uint32_t due = kResetInterval * static_cast<uint32_t>(i + 1);
        EXPECT_GE(run.resets[i], due);
        EXPECT_LE(run.resets[i], due + kResetSlack);
        // Late only to share a frame's wake-up.
        if (run.resets[i] != due) {
          EXPECT_EQ(run.resets[i] % c.interval, 0u);
        }
      }
      if (c.one_wake_up_a_frame) {
        EXPECT_EQ(run.wake_ups, static_cast<int>(run.frames.size()));
      }
    }
  }
}

TEST(TickSchedule, WithoutFramesTheResetTickKeepsItsOwnTime) {
  for (const uint32_t interval : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    TickSchedule schedule;
    schedule.Start(100);
    schedule.StartFrames(100, interval);
    EXPECT_FALSE(schedule.FramesRun());
    EXPECT_EQ(schedule.Wait(100), kResetInterval);
    const DueTicks due = schedule.TakeDue(100 + kResetInterval);
    EXPECT_TRUE(due.reset);
    EXPECT_FALSE(due.frame);
  }
}

TEST(TickSchedule, ALateWakeUpRunsBothTicksOnceAndTheRestKeepTheirTimes) {
  // The fifth wake-up (at 795 ms) comes 700 ms late, past the reset tick's time and four frames.
  const Followed run = Follow(0, 159, 3'000, 4, 700);
  EXPECT_EQ(run.frames[3], 636u);
  EXPECT_EQ(run.frames[4], 1'495u);
  EXPECT_EQ(run.frames[5], 1'654u) << "an interval after the late one: none made up";
  EXPECT_EQ(run.resets.front(), 1'495u);
  EXPECT_EQ(run.resets[1], 2'131u) << "a second after the late one was due, in the next frame's wake-up";
}

TEST(TickSchedule, TheResetTickWakesOnItsOwnAtTheSlacksEndWhenItsFrameIsLate) {
  TickSchedule schedule;
  schedule.Start(0);
  schedule.StartFrames(0, 159);
  uint32_t now = 0;
  for (int i = 0; i < 6; ++i) schedule.TakeDue(now = 159u * (i + 1));
  EXPECT_EQ(now, 954u);
  // The frame at 1113 takes the reset tick due at 1000 along; the guard is at 1160.
  EXPECT_EQ(schedule.Wait(now), 1113u - now);
  const DueTicks due = schedule.TakeDue(1113);
  EXPECT_TRUE(due.reset && due.frame);
}

}  // namespace
}  // namespace calyx
