// Bar growth, colours and fade-in, and where a pass may touch the frame.
#include "scene/bars.h"

#include <gtest/gtest.h>

#include "gfx/pixel_ops.h"

namespace calyx {
namespace {

// Pins the arithmetic of single bars first, then the pixels of a whole pass. The early tests call
// the growth, colour, reseeding and visiting functions directly; the later ones go through
// OnePass, which gives every bar the same target, runs BarPass once over a plain frame and returns
// the bounds and colours of the changed pixels.
TEST(Bars, GrowthTowardsMinus145OvershootsInItsLastFrame) {
  TBar bar{.Target = -145, .Steps = 10};
  EXPECT_FALSE(AdvanceBar(bar, 2));
  // The heights fit 1 + (Target - 1) * (steps + 1) div 11, cut towards zero: 2 steps give 1 +
  // (-438 div 11) = -38, and 12 steps, two past the planned 10, give 1 + (-1898 div 11) = -171.
  EXPECT_EQ(bar.Height, -38);
  EXPECT_FALSE(AdvanceBar(bar, 7));
  EXPECT_EQ(bar.Height, -131);
  EXPECT_TRUE(AdvanceBar(bar, 3));
  EXPECT_EQ(bar.Height, -171);
}

TEST(Bars, TargetOneKeepsHeightOne) {
  TBar bar{.Target = 1, .Steps = 10};
  for (int i = 0; i < 4; ++i) {
    AdvanceBar(bar, 2);
    EXPECT_EQ(bar.Height, 1);
  }
}

TEST(Bars, ColourRampAndAmount) {
  EXPECT_EQ(BarRiseColour(0, 75), (Colour{255, 0, 0}));
  EXPECT_EQ(BarRiseColour(75, 75), (Colour{255, 102, 2}));
  // Fractions are cut, not rounded: 102 * 37 / 75 is 50.3 and gives 50, while 2 * 37 / 75 is just
  // under 1 and gives 0.
  EXPECT_EQ(BarRiseColour(37, 75), (Colour{255, 50, 0}));
  struct Row {
    int i, count, amount;
  } rows[] = {{0, 75, 53}, {74, 75, 127}, {75, 75, 128}, {51, 179, 0}, {52, 179, 1}, {0, 250, 0}, {250, 250, 128}};
  // The amounts fit 128 - (count - i), held at 0 from below: bar 0 of 75 gets 53, bar 51 of 179
  // gets 0 and bar 52 gets 1.
  for (const Row& r : rows) EXPECT_EQ(BarAmount(r.i, r.count), r.amount) << r.i << " of " << r.count;
}

TEST(Bars, ReseedStaysInTheHeightsRange) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  Random random(3);
  int lowest = 0, highest = 0;
  for (int i = 0; i < 5000; ++i) {
    TBar bar{.Height = 17, .Step = 9};
    ReseedBar(bar, random, layout);
    EXPECT_EQ(bar.Step, 0);
    EXPECT_EQ(bar.Steps, 10);
    EXPECT_EQ(bar.Height, 17);
    lowest = std::min(lowest, bar.Target);
    highest = std::max(highest, bar.Target);
  }
  EXPECT_EQ(lowest, -145);
  EXPECT_EQ(highest, 88);
}

TEST(Bars, VisitedOnlyInsideTheWidthExceptOnNarrowScenes) {
  const SceneLayout wide = ComputeLayout(800, 600, 490, 216);
  EXPECT_TRUE(BarVisited(wide, 74));
  EXPECT_FALSE(BarVisited(wide, 75));
  const SceneLayout narrow = ComputeLayout(150, 100, 367, 216);
  for (int i = 0; i <= narrow.BarCount; ++i) EXPECT_TRUE(BarVisited(narrow, i));
}

// The start values mark an untouched frame: both minimums are huge, both maximums are -1, and
// all_grey holds.
struct PassResult {
  int32_t min_x = 1 << 30, max_x = -1, min_y = 1 << 30, max_y = -1;
  bool gap_touched = false;
  bool all_grey = true;
};

// Runs one pass with every bar heading for `target` over a uniform frame and reports what changed.
PassResult OnePass(int32_t w, int32_t h, int32_t target, Colour background) {
  const SceneLayout layout = ComputeLayout(w, h, w < 800 ? 367 : 490, 216);
  BarArray bars{};
  for (TBar& bar : bars) bar = {.Target = target, .Steps = 10};
  Image image(w, h);
  FillRect(image.view(), {0, 0, w - 1, h - 1}, background);
  DirtyRects dirty;
  dirty.Reset(w, h);
  Random random(11);
  BarPass(bars, random, layout, image.view(), dirty);
  PassResult result;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const Colour c = image.view().PixelAt(x, y);
      if (c == background) continue;
      result.min_x = std::min(result.min_x, x);
      result.max_x = std::max(result.max_x, x);
      result.min_y = std::min(result.min_y, y);
      result.max_y = std::max(result.max_y, y);
      if ((x - layout.BarOriginX) % 7 == 1) result.gap_touched = true;
      if (c.r != c.g || c.g != c.b) result.all_grey = false;
    }
  }
  return result;
}

TEST(Bars, RisingBarsAt800x600StayBetweenTheirColumnsAndAboveTheBase) {
  const PassResult r = OnePass(800, 600, -145, {50, 150, 150});
  // The first bar starts at column 275, and 75 bars of seven columns each end at 799; that last
  // column is a gap, which leaves 798 as the last one painted.
  EXPECT_EQ(r.min_x, 275);
  EXPECT_EQ(r.max_x, 798);
  EXPECT_FALSE(r.gap_touched);
  EXPECT_EQ(r.max_y, 468);
  EXPECT_GE(r.min_y, 468 - 52);  // 1 + (−146 × 4) div 11 after three steps
  EXPECT_FALSE(r.all_grey);
}

TEST(Bars, ZeroAndOneHeightsAreGreyRowsOnTheBase) {
  // Target −3 gives height 0 after two or three steps: one row; target 1 gives two rows.
  const PassResult zero = OnePass(800, 600, -3, {100, 100, 100});
  // Two steps give 1 + (-4 * 3) div 11 and three give 1 + (-4 * 4) div 11, both 0.
  EXPECT_EQ(zero.min_y, 468);
  EXPECT_EQ(zero.max_y, 468);
  EXPECT_TRUE(zero.all_grey);
  const PassResult one = OnePass(800, 600, 1, {100, 100, 100});
  EXPECT_EQ(one.min_y, 468);
  EXPECT_EQ(one.max_y, 469);
  EXPECT_TRUE(one.all_grey);
}

TEST(Bars, NarrowSceneBarsAreCutAtTheEdge) {
  const PassResult r = OnePass(150, 100, -10, {50, 150, 150});
  EXPECT_EQ(r.max_x, 149);
}

}  // namespace
}  // namespace calyx
