// Which scene frame each frame of a video shows and when, and the progress line's wording.
#include <gtest/gtest.h>

#include "progress_bar.h"
#include "video_timing.h"

namespace {

using calyx::render::PlanVideo;
using calyx::render::ProgressLine;
using calyx::render::VideoTiming;

TEST(VideoTiming, LengthsComeOutAsAsked) {
  struct Case {
    uint32_t interval_ms, fps;
    std::optional<uint32_t> frames;
    uint64_t duration_ms;
    uint64_t file_frames;
    uint32_t scene_frames;
    uint64_t length_ms;
  } cases[] = {
      {159, 0, std::nullopt, 30000, 189, 189, 30051},  // 188.7 frames to the nearest
      {159, 0, std::nullopt, 1, 1, 1, 159},            // never less than one frame
      {159, 0, 12, 30000, 12, 12, 1908},               // --frames wins over the default length
      {1, 0, std::nullopt, 2500, 2500, 2500, 2500},
      {159, 30, std::nullopt, 30000, 900, 189, 30000},
      {159, 30, 12, 30000, 57, 12, 1900},  // 1908 ms at 30 fps: 57.24 frames
      {59999, 1, 2, 30000, 120, 2, 120000},
      {100, 240, std::nullopt, 1, 1, 1, 4},
  };
  for (const Case& c : cases) {
    const VideoTiming t = PlanVideo(c.interval_ms, c.fps, c.frames, c.duration_ms);
    EXPECT_EQ(t.file_frames, c.file_frames) << c.interval_ms << " " << c.fps << " " << c.duration_ms;
    EXPECT_EQ(t.scene_frames, c.scene_frames) << c.interval_ms << " " << c.fps << " " << c.duration_ms;
    EXPECT_EQ(t.DurationMs(), c.length_ms) << c.interval_ms << " " << c.fps << " " << c.duration_ms;
  }
}

TEST(VideoTiming, TheScenesOwnFramesEachLastTheirInterval) {
  const VideoTiming t = PlanVideo(159, 0, 100000, 0);
  EXPECT_EQ(t.time_base_den(), 1000);
  EXPECT_EQ(t.Duration(), 159);
  for (uint64_t k : {0ull, 1ull, 99999ull}) {
    EXPECT_EQ(t.SceneFrameOf(k), k);
    EXPECT_EQ(t.Pts(k), static_cast<int64_t>(k * 159));
  }
}

// At a fixed rate every scene frame shows for as many file frames as its interval covers, and over
// a long file the start of each stays within one file frame of its exact time.
TEST(VideoTiming, AFixedRateRepeatsFramesWithoutDrift) {
  for (const auto& [interval, fps] : {std::pair{159u, 30u}, {59999u, 1u}, {1u, 24u}, {33u, 30u}, {7u, 240u}}) {
    const VideoTiming t = PlanVideo(interval, fps, 5000, 0);
    EXPECT_EQ(t.time_base_den(), static_cast<int>(fps));
    EXPECT_EQ(t.Duration(), 1);
    uint32_t previous = 0;
    for (uint64_t k = 0; k < t.file_frames; ++k) {
      const uint32_t shown = t.SceneFrameOf(k);
      ASSERT_GE(shown, previous);
      // On screen at k / fps seconds: it started at or before then, and the next one after.
      EXPECT_LE(uint64_t{shown} * interval * fps, k * 1000) << interval << " " << fps << " " << k;
      EXPECT_GT((uint64_t{shown} + 1) * interval * fps, k * 1000) << interval << " " << fps << " " << k;
      previous = shown;
    }
    EXPECT_EQ(t.scene_frames, t.SceneFrameOf(t.file_frames - 1) + 1);
  }
}

TEST(ProgressLine, ShowsFramesSpeedAndTimeLeft) {
  EXPECT_EQ(ProgressLine(0, 189, 0.0, 0.159), "[--------------------] 0/189 frames");
  EXPECT_EQ(ProgressLine(94, 189, 5.0, 0.159), "[#########-----------] 94/189 frames  3.0x real time  0:05 left");
  EXPECT_EQ(ProgressLine(189, 189, 10.0, 0.159), "[####################] 189/189 frames  3.0x real time  0:00 left");
  EXPECT_EQ(ProgressLine(10, 10000, 1.0, 1.0 / 30), "[--------------------] 10/10000 frames  0.3x real time  16:39 left");
}

}  // namespace
