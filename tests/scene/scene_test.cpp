// The scene as a whole: what set-up leaves, where a frame may differ from the background, the exit
// check and abandoned frames.
#include "scene/scene.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "scene_fixtures.h"
#include "support/image_compare.h"

namespace calyx {
namespace {

using fixtures::BoxPainter;
using fixtures::MemoryCatalogue;
using test::SamePixels;

struct Fixture {
  explicit Fixture(std::string path = "/opt/calyx/calyx", uint32_t seed = 1)
      : catalogue(fixtures::SyntheticArt(fixtures::EnglishSheet(), fixtures::ItalianSheet())),
        random(seed),
        scene(random, catalogue, painter, std::move(path)) {}

  MemoryCatalogue catalogue;
  Random random;
  BoxPainter painter;
  Scene scene;
};

TEST(Scene, SetUpLeavesLayersListsAndAnimationReady) {
  struct Row {
    int32_t w, h, emblem_w, emblem_h, mark_w;
  } rows[] = {{640, 480, 367, 94, 216}, {1023, 700, 490, 125, 216}, {1024, 768, 627, 160, 276},
              {153, 113, 367, 94, 216}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << "x" << r.h);
    Fixture f;
    f.scene.InitGFX(r.w, r.h);
    const Scene& s = f.scene;
    EXPECT_EQ(s.layout.SceneW, r.w);
    EXPECT_EQ(s.layout.SceneH, r.h);
    EXPECT_EQ(s.BMP_Emblem.width(), r.emblem_w);
    EXPECT_EQ(s.BMP_Emblem.height(), r.emblem_h);
    EXPECT_EQ(s.BMP_EmblemWork.width(), r.emblem_w);
    EXPECT_EQ(s.BMP_EmblemWork.height(), r.emblem_h);
    EXPECT_EQ(s.BMP_Mark.width(), r.mark_w);
    EXPECT_EQ(s.BMP_Back.width(), r.w);
    EXPECT_EQ(s.BMP_Back.height(), r.h);

    EXPECT_EQ(s.DataLines.size(), 201u);
    EXPECT_EQ(s.InfoLines.size(), 3u);
    for (const TStreak& streak : s.Streaks) EXPECT_GE(streak.Steps, 20);
    for (const TBar& bar : s.Bars) EXPECT_EQ(bar.Steps, 10);
    // The frame buffers come with the first frame.
    f.scene.DOALL();
    for (const Image* layer : {&s.BMP_Frame, &s.BMP_Present}) {
      EXPECT_EQ(layer->width(), r.w);
      EXPECT_EQ(layer->height(), r.h);
    }
  }
}

TEST(Scene, ProgramPathChoosesTheSheet) {
  Fixture english("/usr/lib/calyx/calyx-saver");
  english.scene.InitGFX(640, 480);
  EXPECT_EQ(english.scene.InfoLines.front(), "Engine|V8 4.2 l");
  Fixture italian("C:\\Programmi\\SalvaSchermo\\calyx.scr");
  italian.scene.InitGFX(640, 480);
  EXPECT_EQ(italian.scene.InfoLines.front(), "IT Motore|V8 4,2 l");
}

TEST(Scene, MissingArtworkRaisesOutOfSetUp) {
  for (const auto& [type, name] : {std::pair{"BITMAP", "E2"}, {"BITMAP", "M2"}, {"JPEG", "I2"}, {"TEXT", "INFOEN"}}) {
    Fixture f;
    f.catalogue.Remove(type, name);
    EXPECT_THROW(f.scene.InitGFX(900, 700), ResourceNotFound) << name;
  }
}

// Outside the places the passes draw at, every presented pixel is the background's.
TEST(Scene, FramesChangeOnlyWhereThePassesDraw) {
  for (const auto& [w, h] : {std::pair{800, 600}, {1024, 768}, {640, 480}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    Fixture f;
    f.scene.InitGFX(w, h);
    const SceneLayout& l = f.scene.layout;
    const int32_t char_w = 11 / 2;  // box painter at 8 points
    const int32_t caption_h = PointsToPixels(l.CaptionFontSize);
    // Heights reach 13/11 of the target at most (the last step of a growth).
    const int32_t bar_top = l.BarBaseY + (l.BarReach - l.BarSpan) * 13 / 11 - 1;
    const int32_t bar_bottom = l.BarBaseY + l.BarReach * 13 / 11 + 2;
    const auto allowed = [&](int32_t x, int32_t y) {
      if (y <= 10 || (y >= l.StreakBottomRow && y <= l.StreakBottomRow + 10)) return true;
      if (x < char_w * (l.DataLineMax - 1)) return true;
      if (x >= l.BarOriginX - 5 && y >= bar_top && y <= bar_bottom) return true;
      if (x >= l.CaptionX && x < l.CaptionX + 31 * caption_h / 2) {
        if (y > l.CaptionTopY && y <= l.CaptionTopY + 7 * caption_h + 2) return true;
        if (y > l.CaptionLowY && y <= l.CaptionLowY + 7 * caption_h + 2) return true;
      }
      const int32_t ew = f.scene.BMP_Emblem.width(), eh = f.scene.BMP_Emblem.height();
      if (x >= l.EmblemX - 4 && x < l.EmblemX + 5 + ew && y >= l.EmblemY - 4 && y < l.EmblemY + 5 + eh) return true;
      const int32_t mw = f.scene.BMP_Mark.width(), mh = f.scene.BMP_Mark.height();
      return x >= l.MarkX && x < l.MarkX + mw && y >= l.MarkY && y < l.MarkY + mh;
    };
    for (int frame = 0; frame < 60; ++frame) {
      f.scene.DOALL();
      const BitmapView present = f.scene.BMP_Present.view();
      const BitmapView back = f.scene.BMP_Back.view();
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          if (!allowed(x, y)) {
            ASSERT_EQ(present.PixelAt(x, y), back.PixelAt(x, y)) << x << "," << y;
          }
        }
      }
      // The logo lies on top of everything: its ink is always shown as drawn.
      const BitmapView mark = f.scene.BMP_Mark.view();
      for (int32_t y = 0; y < mark.height; ++y) {
        for (int32_t x = 0; x < mark.width; ++x) {
          if (mark.PixelAt(x, y) != mark.PixelAt(0, 0)) {
            ASSERT_EQ(present.PixelAt(l.MarkX + x, l.MarkY + y), mark.PixelAt(x, y));
          }
        }
      }
    }
  }
}

TEST(Scene, NoFrameBeforeSetUp) {
  Fixture f;
  f.scene.DOALL();
  EXPECT_EQ(f.scene.BMP_Present.width(), 0);
  EXPECT_TRUE(f.scene.DataLines.empty());
}

TEST(Scene, AbandonedFrameKeepsThePreviousPictureAndTheStateAlreadyChanged) {
  Fixture f;
  f.scene.InitGFX(640, 480);
  f.scene.DOALL();
  const Image shown = f.scene.BMP_Present;
  const uint8_t tick = f.scene.Captions.CaptionTickA;
  f.painter.fail_at = 202 + 30;  // the 31st data line of the second frame
  f.scene.DOALL();
  EXPECT_TRUE(SamePixels(f.scene.BMP_Present, shown));
  EXPECT_TRUE(f.scene.PresentedRects().empty());
  EXPECT_EQ(f.scene.DataLines.size(), 202u);  // appended and the first deleted before the failure
  EXPECT_EQ(f.scene.Captions.CaptionTickA, tick);  // the captions never ran
  f.scene.DOALL();
  EXPECT_FALSE(SamePixels(f.scene.BMP_Present, shown));
  EXPECT_EQ(f.scene.Captions.CaptionTickA, tick + 1);
}

}  // namespace
}  // namespace calyx
