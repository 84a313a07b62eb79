// Streak sweeps: the worked example, the rows they run in and the edges they are cut at.
#include "scene/streaks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/pixel_ops.h"
#include "scene/layout.h"

namespace calyx {
namespace {

TEST(Streaks, SweepFrom100To200In20Steps) {
  TStreak s{.Start = 100, .Target = 200, .Steps = 20};
  EXPECT_FALSE(AdvanceStreak(s, 0));
  EXPECT_EQ(s.Pos, 104);
  EXPECT_FALSE(AdvanceStreak(s, 1));
  EXPECT_EQ(s.Pos, 109);
  s.Step = 19;
  EXPECT_TRUE(AdvanceStreak(s, 1));
  EXPECT_EQ(s.Pos, 200);

  Random random(7);
  ReseedStreak(s, 3, random, ComputeLayout(800, 600, 490, 216));
  EXPECT_EQ(s.Start, 200);
  EXPECT_EQ(s.Step, 0);
}

TEST(Streaks, StillSweepAndBackwardSweep) {
  TStreak still{.Start = 321, .Target = 321, .Steps = 22};
  TStreak back{.Start = 500, .Target = 10, .Steps = 24};
  for (int i = 0; i < 24; ++i) {
    AdvanceStreak(still, 1);
    AdvanceStreak(back, 1);
    EXPECT_EQ(still.Pos, 321);
    EXPECT_GE(back.Pos, 10);
    EXPECT_LE(back.Pos, 500);
  }
  EXPECT_EQ(back.Pos, 10);
}

TEST(Streaks, ReseedKeepsEveryFieldInRange) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  Random random(99);
  bool random_start_seen = false;
  for (int round = 0; round < 2000; ++round) {
    const auto k = static_cast<uint8_t>(round % kStreakCount);
    TStreak s{.Pos = round % 3 == 0 ? 0 : 77};
    ReseedStreak(s, k, random, layout);
    if (s.Pos == 0 && s.Start != 0) random_start_seen = true;
    if (s.Pos != 0) {
      EXPECT_EQ(s.Start, 77);
    }
    EXPECT_GE(s.Start, 0);
    EXPECT_LT(s.Start, 800);
    EXPECT_GE(s.Target, 0);
    EXPECT_LT(s.Target, 800);
    EXPECT_GE(s.Steps, 20);
    EXPECT_LE(s.Steps, 24);
    EXPECT_LE(s.Grey, 254);
    EXPECT_GE(s.Width, 1);
    EXPECT_LE(s.Width, 6);
    EXPECT_EQ(s.Row, k < 15 ? 0 : 540);
  }
  EXPECT_TRUE(random_start_seen);
}

Image Uniform(int32_t w, int32_t h, uint8_t level) {
  Image image(w, h);
  FillRect(image.view(), {0, 0, w - 1, h - 1}, {level, level, level});
  return image;
}

TEST(Streaks, PassChangesOnlyTheTopRowsAndTheBottomBand) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  Random random(5);
  StreakArray streaks{};
  for (int k = 0; k < kStreakCount; ++k) ReseedStreak(streaks[k], static_cast<uint8_t>(k), random, layout);
  for (int frame = 0; frame < 120; ++frame) {
    Image image = Uniform(800, 600, 128);
    DirtyRects dirty;
    dirty.Reset(800, 600);
    StreakPass(streaks, random, layout, image.view(), dirty);
    for (int32_t y = 0; y < 600; ++y) {
      const bool band = y <= 10 || (y >= 540 && y <= 550);
      for (int32_t x = 0; x < 800; ++x) {
        if (image.view().PixelAt(x, y) == Colour{128, 128, 128}) continue;
        ASSERT_TRUE(band) << x << "," << y;
        ASSERT_TRUE(std::any_of(dirty.rects().begin(), dirty.rects().end(), [&](const Rect& r) {
          return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
        })) << "unrecorded change at " << x << "," << y;
      }
    }
  }
}

TEST(Streaks, StreakAtTheLastColumnIsCutAndGreyZeroDarkens) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  StreakArray streaks{};
  // The last streak of each band is dark; the others, of the background's grey, change nothing.
  for (int k = 0; k < kStreakCount; ++k) {
    const uint8_t grey = k == 14 || k == 30 ? 0 : 200;
    streaks[k] = {.Start = 799, .Target = 799, .Row = k < 15 ? 0 : 540, .Grey = grey, .Steps = 24, .Width = 6};
  }
  Image image = Uniform(800, 600, 200);
  DirtyRects dirty;
  dirty.Reset(800, 600);
  Random random(1);
  StreakPass(streaks, random, layout, image.view(), dirty);
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const bool lit = x == 799 && (y <= 10 || (y >= 540 && y <= 550));
      const uint8_t expected = lit ? 161 : 200;  // 200 − 200 × 50 div 255
      ASSERT_EQ(image.view().PixelAt(x, y), (Colour{expected, expected, expected})) << x << "," << y;
    }
  }
  for (const Rect& r : dirty.rects()) EXPECT_EQ(r.left, 799);
}

}  // namespace
}  // namespace calyx
