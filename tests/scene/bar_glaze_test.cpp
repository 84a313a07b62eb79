// Copying rising bars from their worked-out blend must give exactly the pixels of blending them.
#include "scene/bar_glaze.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/pixel_ops.h"
#include "scene/bars.h"
#include "support/image_compare.h"

namespace calyx {
namespace {

using test::SamePixels;

// A background whose every byte differs from its neighbours, so a wrong column or row shows.
Image Textured(int32_t w, int32_t h) {
  Image image(w, h);
  Random random(5);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < 3 * w; ++x) image.view().Row(y)[x] = static_cast<uint8_t>(random(256));
  }
  return image;
}

TEST(BarGlaze, FurthestRiseIsTheLowestTargetOvershot) {
  // The lowest target at 800 x 600 is −145, which the last step overshoots to −171.
  EXPECT_EQ(FurthestBarRise(ComputeLayout(800, 600, 490, 216)), -171);
  EXPECT_EQ(FurthestBarRise(ComputeLayout(1, 1, 367, 216)), 0);
}

// One buffer kept from frame to frame, as the fast frame keeps each of its two: what the bars
// listed is restored before the next pass, and now and then a rectangle drawn over the bars' rows
// (a caption, say) is restored too. It must always equal the bars blended over a fresh background.
TEST(BarGlaze, KeptRowsEqualBlendedBarsFrameAfterFrame) {
  struct Size {
    int32_t w, h;
  } sizes[] = {{800, 600}, {1920, 1080}, {150, 100}, {7, 5}, {3840, 300}};
  for (const Size& size : sizes) {
    const SceneLayout layout = ComputeLayout(size.w, size.h, size.w < 800 ? 367 : 490, 216);
    const Image back = Textured(size.w, size.h);
    BarGlaze glaze(back.view(), layout);
    BarArray blended_bars{};
    BarArray kept_bars{};
    Random blended_random(21);
    Random kept_random(21);
    Random overdraw(8);
    Image kept = back;
    DirtyRects listed;
    listed.Reset(size.w, size.h);
    for (int frame = 0; frame < 40; ++frame) {
      std::vector<Rect> restored(listed.rects().begin(), listed.rects().end());
      if (frame % 3 == 2) {
        const auto x = static_cast<int32_t>(overdraw(static_cast<uint32_t>(size.w)));
        const auto y = static_cast<int32_t>(overdraw(static_cast<uint32_t>(size.h)));
        const Rect caption{x, y, x + 40, y + 12};
        FillRect(kept.view(), caption, {1, 2, 3});
        listed.Add(caption);
        restored.assign(listed.rects().begin(), listed.rects().end());
      }
      CopyRects(back.view(), kept.view(), restored);
      glaze.Restored(restored);
      listed.Clear();
      Image blended = back;
      DirtyRects ignored;
      ignored.Reset(size.w, size.h);
      BarPass(blended_bars, blended_random, layout, blended.view(), ignored);
      BarPass(kept_bars, kept_random, layout, kept.view(), listed, &glaze);
      ASSERT_TRUE(SamePixels(blended.view(), kept.view())) << size.w << " x " << size.h << ", frame " << frame;
    }
  }
}

TEST(BarGlaze, RefusesHeightsBeyondItsReach) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  const Image back = Textured(800, 600);
  BarGlaze glaze(back.view(), layout);
  Image frame = back;
  const int last = layout.BarCount - 1;
  EXPECT_FALSE(glaze.Rise(last, -172, frame.view()));
  EXPECT_TRUE(SamePixels(frame.view(), back.view()));
  EXPECT_TRUE(glaze.Rise(last, -171, frame.view()));
  EXPECT_FALSE(SamePixels(frame.view(), back.view()));
  glaze.Vacate(last, frame.view());
  // Only the base row, which the caller lists for restoring, is left.
  CopyRects(back.view(), frame.view(), std::vector<Rect>{BarRect(layout, last, 0)});
  EXPECT_TRUE(SamePixels(frame.view(), back.view()));
}

TEST(BarGlaze, ListsTheRowsBetweenTheTwoBuffersBars) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  const Image back = Textured(800, 600);
  BarGlaze glaze(back.view(), layout);
  Image frame = back;
  glaze.Rise(40, -20, frame.view());
  glaze.Presented();
  glaze.Rise(40, -50, frame.view());
  glaze.Rise(41, -10, frame.view());
  DirtyRects exposed;
  exposed.Reset(800, 600);
  glaze.AddChanges(exposed);
  const Rect bar40 = BarRect(layout, 40, 0);
  const Rect bar41 = BarRect(layout, 41, 0);
  ASSERT_EQ(exposed.rects().size(), 2u);
  EXPECT_EQ(exposed.rects()[0].left, bar40.left);
  EXPECT_EQ(exposed.rects()[0].top, layout.BarBaseY - 50);
  EXPECT_EQ(exposed.rects()[0].bottom, layout.BarBaseY - 21);
  EXPECT_EQ(exposed.rects()[1].right, bar41.right);
  EXPECT_EQ(exposed.rects()[1].top, layout.BarBaseY - 10);
  EXPECT_EQ(exposed.rects()[1].bottom, layout.BarBaseY - 1);
  glaze.Swapped();  // the present buffer's bars are now the older ones
  DirtyRects after;
  after.Reset(800, 600);
  glaze.AddChanges(after);
  EXPECT_EQ(after.rects().size(), 2u);
}

}  // namespace
}  // namespace calyx
