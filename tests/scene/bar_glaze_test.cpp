// Copying rising bars from their worked-out blend must give exactly the pixels of blending them.
#include "scene/bar_glaze.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scene/bars.h"

namespace calyx {
namespace {

// A background whose every byte differs from its neighbours, so a wrong column or row shows.
Image Textured(int32_t w, int32_t h) {
  Image image(w, h);
  Random random(5);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < 3 * w; ++x) image.view().Row(y)[x] = static_cast<uint8_t>(random(256));
  }
  return image;
}

bool SamePixels(BitmapView a, BitmapView b) {
  for (int32_t y = 0; y < a.height; ++y) {
    if (std::memcmp(a.Row(y), b.Row(y), 3 * static_cast<std::size_t>(a.width)) != 0) return false;
  }
  return true;
}

TEST(BarGlaze, FurthestRiseIsTheLowestTargetOvershot) {
  // The lowest target at 800 x 600 is −145, which the last step overshoots to −171.
  EXPECT_EQ(FurthestBarRise(ComputeLayout(800, 600, 490, 216)), -171);
  EXPECT_EQ(FurthestBarRise(ComputeLayout(1, 1, 367, 216)), 0);
}

TEST(BarGlaze, CopiedBarsEqualBlendedBarsFrameAfterFrame) {
  struct Size {
    int32_t w, h;
  } sizes[] = {{800, 600}, {1920, 1080}, {150, 100}, {7, 5}, {3840, 300}};
  for (const Size& size : sizes) {
    const SceneLayout layout = ComputeLayout(size.w, size.h, size.w < 800 ? 367 : 490, 216);
    const Image back = Textured(size.w, size.h);
    const BarGlaze glaze(back.view(), layout);
    BarArray blended_bars{};
    BarArray copied_bars{};
    Random blended_random(21);
    Random copied_random(21);
    for (int frame = 0; frame < 40; ++frame) {
      Image blended = back;
      Image copied = back;
      DirtyRects dirty;
      dirty.Reset(size.w, size.h);
      BarPass(blended_bars, blended_random, layout, blended.view(), dirty);
      BarPass(copied_bars, copied_random, layout, copied.view(), dirty, &glaze);
      ASSERT_TRUE(SamePixels(blended.view(), copied.view())) << size.w << " x " << size.h << ", frame " << frame;
    }
  }
}

TEST(BarGlaze, RefusesWhatLiesOutsideItsReach) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  const Image back = Textured(800, 600);
  const BarGlaze glaze(back.view(), layout);
  Image frame = back;
  const int last = layout.BarCount - 1;
  EXPECT_FALSE(glaze.Copy(last, BarRect(layout, last, -172), frame.view()));
  EXPECT_FALSE(glaze.Copy(last, BarRect(layout, last, 3), frame.view()));
  EXPECT_TRUE(SamePixels(frame.view(), back.view()));
  EXPECT_TRUE(glaze.Copy(last, BarRect(layout, last, -171), frame.view()));
  EXPECT_FALSE(SamePixels(frame.view(), back.view()));
}

TEST(BarGlaze, ObstructedByAnythingDrawnInItsReach) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  const BarGlaze glaze(Textured(800, 600).view(), layout);
  const Rect bar = BarRect(layout, 40, -100);
  struct Row {
    Rect drawn;
    bool unobstructed;
  } rows[] = {
      {{0, 0, 799, 10}, true},                                         // a top streak
      {{0, 540, 120, 600}, true},                                      // data lines left of the bars
      {{0, 297, bar.left, 297}, false},                                // reaching the first column
      {{bar.left, layout.BarBaseY, bar.right, layout.BarBaseY}, false},  // on the base line
      {{bar.left, layout.BarBaseY + 1, bar.right, 599}, true},         // below it, where bars hang
  };
  for (const Row& row : rows) {
    const std::vector<Rect> drawn{row.drawn};
    EXPECT_EQ(glaze.Unobstructed(drawn), row.unobstructed) << row.drawn.left << "," << row.drawn.top;
  }
  EXPECT_TRUE(glaze.Unobstructed({}));
}

}  // namespace
}  // namespace calyx
