// The fast frame against the plain full composition: the same seed must present the same pixels,
// frame after frame, and the presented rectangles must hold every pixel that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "scene/dirty_rects.h"
#include "scene/scene.h"
#include "scene_fixtures.h"
#include "support/image_compare.h"

namespace calyx {
namespace {

using fixtures::BoxPainter;
using test::FirstDifference;

struct SceneRun {
  SceneRun(int32_t w, int32_t h, Composition composition, uint32_t seed, PixelFormat format = PixelFormat::Bgr24)
      : catalogue(fixtures::SyntheticArt(fixtures::EnglishSheet(), fixtures::ItalianSheet())),
        random(seed),
        scene(random, catalogue, painter, "calyx") {
    scene.set_composition(composition);
    scene.InitGFX(w, h, format);
  }
  test::MemoryCatalogue catalogue;
  Random random;
  BoxPainter painter;
  Scene scene;
};

bool Inside(std::span<const Rect> rects, int32_t x, int32_t y) {
  for (const Rect& r : rects) {
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return true;
  }
  return false;
}

void Compare(int32_t w, int32_t h, int frames, std::optional<int64_t> fail_at = std::nullopt) {
  SCOPED_TRACE(::testing::Message() << w << "x" << h);
  SceneRun fast(w, h, Composition::Fast, 1234);
  SceneRun full(w, h, Composition::Full, 1234);
  fast.painter.fail_at = fail_at;
  full.painter.fail_at = fail_at;
  Image before(w, h);
  for (int frame = 0; frame < frames; ++frame) {
    fast.scene.DOALL();
    full.scene.DOALL();
    ASSERT_EQ(FirstDifference(fast.scene.BMP_Present, full.scene.BMP_Present), "") << "frame " << frame;
    const BitmapView now = fast.scene.BMP_Present.view();
    for (int32_t y = 0; y < h; ++y) {
      if (std::memcmp(now.Row(y), before.view().Row(y), static_cast<std::size_t>(w) * 3) == 0) continue;
      for (int32_t x = 0; x < w; ++x) {
        if (now.PixelAt(x, y) != before.view().PixelAt(x, y)) {
          ASSERT_TRUE(Inside(fast.scene.PresentedRects(), x, y)) << "frame " << frame << " at " << x << "," << y;
        }
      }
    }
    before = fast.scene.BMP_Present;
  }
}

TEST(FastFrame, MatchesTheFullCompositionAtTheBackgroundSizes) {
  Compare(640, 480, 130);
  Compare(800, 600, 130);
  Compare(1024, 768, 130);
}

TEST(FastFrame, MatchesAtSmallOddAndVeryWideSizes) {
  Compare(1, 1, 60);
  Compare(7, 5, 60);
  Compare(153, 113, 60);
  Compare(199, 150, 60);
  Compare(501, 377, 60);
  Compare(1023, 1301, 60);
  Compare(2700, 420, 60);
}

// The scene drawn in 32-bit pixels, as a screen (blue first) or a canvas (red first) holds them,
// against the 24-bit reference: the same colours in every frame, fast and full, across an
// abandoned frame too.
void CompareFormats(int32_t w, int32_t h, int frames, Composition composition,
                    std::optional<int64_t> fail_at = std::nullopt) {
  for (const PixelFormat format : {PixelFormat::Bgrx32, PixelFormat::Rgbx32}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " format " << static_cast<int>(format));
    SceneRun narrow(w, h, composition, 99);
    SceneRun wide(w, h, composition, 99, format);
    narrow.painter.fail_at = fail_at;
    wide.painter.fail_at = fail_at;
    for (int frame = 0; frame < frames; ++frame) {
      narrow.scene.DOALL();
      wide.scene.DOALL();
      ASSERT_EQ(FirstDifference(wide.scene.BMP_Present, narrow.scene.BMP_Present), "") << "frame " << frame;
      ASSERT_TRUE(std::ranges::equal(wide.scene.PresentedRects(), narrow.scene.PresentedRects()))
          << "frame " << frame;
    }
  }
}

TEST(FastFrame, ThirtyTwoBitPixelsShowTheSameFrames) {
  CompareFormats(1024, 768, 80, Composition::Fast);
  CompareFormats(1023, 1301, 40, Composition::Fast);
  CompareFormats(153, 113, 40, Composition::Fast);
  CompareFormats(800, 600, 20, Composition::Fast, 202 * 3 + 40);
  CompareFormats(640, 480, 20, Composition::Full);
}

// Frames drawn straight onto a screen against the same frames in the scene's own buffers: the same
// pixels, and the presented rectangles hold every pixel of the screen that changed. A new screen,
// an abandoned frame and frames into the scene's buffers between bring a whole frame.
TEST(FastFrame, FramesOntoAScreenMatchTheBufferedOnes) {
  for (const Composition composition : {Composition::Fast, Composition::Full}) {
    SceneRun buffered(1024, 768, composition, 7, PixelFormat::Bgrx32);
    SceneRun direct(1024, 768, composition, 7, PixelFormat::Bgrx32);
    buffered.painter.fail_at = direct.painter.fail_at = 202 * 40 + 30;  // in the 41st frame
    Image screens[2] = {Image(1024, 768, PixelFormat::Bgrx32), Image(1024, 768, PixelFormat::Bgrx32)};
    Image shown = screens[0];
    for (int frame = 0; frame < 90; ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      const int on = frame < 60 ? 0 : 1;  // a new screen from frame 60
      Image& screen = screens[on];
      buffered.scene.DOALL();
      if (frame % 25 == 24) {
        direct.scene.DOALL();  // into its own buffers, between screen frames
        ASSERT_EQ(FirstDifference(direct.scene.BMP_Present, buffered.scene.BMP_Present), "");
        continue;
      }
      direct.scene.DOALL(screen.view());
      const std::span<const Rect> rects = direct.scene.PresentedRects();
      if (rects.empty()) continue;  // abandoned: nothing to show
      for (const Rect& r : rects) CopyRects(screen.view(), shown.view(), {&r, 1});
      ASSERT_EQ(FirstDifference(shown, buffered.scene.BMP_Present), "");
      ASSERT_EQ(FirstDifference(screen, buffered.scene.BMP_Present), "");
    }
    EXPECT_EQ(direct.scene.BMP_Present.width(), 0);
  }
}

TEST(FastFrame, AScreenOfAnotherSizeOrFormatIsRefused) {
  SceneRun run(64, 48, Composition::Fast, 1, PixelFormat::Bgrx32);
  Image small(63, 48, PixelFormat::Bgrx32), narrow(64, 48);
  EXPECT_THROW(run.scene.DOALL(small.view()), std::invalid_argument);
  EXPECT_THROW(run.scene.DOALL(narrow.view()), std::invalid_argument);
}

TEST(FastFrame, MatchesAcrossAnAbandonedFrame) {
  Compare(800, 600, 20, 202 * 3 + 40);  // fails in the middle of the fourth frame's data column
}

TEST(FastFrame, MatchesWhenTheCompositionChangesMidway) {
  SceneRun switched(1024, 768, Composition::Fast, 77);
  SceneRun full(1024, 768, Composition::Full, 77);
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 10) switched.scene.set_composition(Composition::Full);
    if (frame == 13) switched.scene.set_composition(Composition::Fast);
    switched.scene.DOALL();
    full.scene.DOALL();
    ASSERT_EQ(FirstDifference(switched.scene.BMP_Present, full.scene.BMP_Present), "") << "frame " << frame;
  }
}

TEST(FastFrame, PresentsOnlyPartOfTheSceneOnceRunning) {
  SceneRun fast(1920, 1080, Composition::Fast, 9);
  fast.scene.DOALL();
  ASSERT_EQ(fast.scene.PresentedRects().size(), 1u);  // the first frame is shown whole
  for (int frame = 0; frame < 50; ++frame) fast.scene.DOALL();
  int64_t area = 0;
  for (const Rect& r : fast.scene.PresentedRects()) {
    area += static_cast<int64_t>(r.right - r.left + 1) * (r.bottom - r.top + 1);
  }
  EXPECT_LT(area, int64_t{1920} * 1080 / 3);
}

}  // namespace
}  // namespace calyx
