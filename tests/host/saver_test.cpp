// The saver unit on the delivered art with a painter that draws nothing: the end of a run, activity
// only while watched, the timer's range, and a new screen size.
#include "host/saver.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/embedded_catalogue.h"
#include "support/blank_painter.h"

namespace calyx {
namespace {

using test::BlankPainter;

bool SamePixels(BitmapView a, BitmapView b) {
  for (int32_t y = 0; y < a.height; ++y) {
    if (std::memcmp(a.Row(y), b.Row(y), 3 * static_cast<size_t>(a.width)) != 0) return false;
  }
  return true;
}

class SaverTest : public ::testing::Test {
 protected:
  BlankPainter painter;
  Saver saver{EmbeddedCatalogue(), painter, "/opt/calyx/calyx"};
};

TEST_F(SaverTest, AnAgreedExitEndsTheRunAtTheNextTickWithNothingDrawn) {
  saver.Start(640, 480);
  saver.Watch(nullptr);
  ASSERT_TRUE(saver.FrameTick());
  const Image shown = saver.scene().BMP_Present;
  const StreakArray streaks = saver.scene().Streaks;
  saver.KeyPress();
  EXPECT_TRUE(saver.ExitRequested()) << "a host that locks nothing agrees at once";
  EXPECT_FALSE(saver.FrameTick());
  EXPECT_TRUE(SamePixels(saver.Frame(), shown.view()));
  EXPECT_TRUE(saver.ChangedRects().empty());
  for (int k = 0; k < kStreakCount; ++k) EXPECT_EQ(saver.scene().Streaks[k].Pos, streaks[k].Pos);
  EXPECT_EQ(saver.scene().DataLines.size(), 202u);
  // A page that leaves full screen forgets the exit and goes on drawing.
  saver.StopWatching();
  EXPECT_TRUE(saver.FrameTick());
  EXPECT_FALSE(saver.ChangedRects().empty());
}

TEST_F(SaverTest, ActivityCountsOnlyWhileWatchedAndOnlyWhenTheGateAgrees) {
  saver.Start(640, 480);
  for (int i = 0; i < 40; ++i) saver.MouseMove(0, 0, 640, 480);
  saver.KeyPress();
  EXPECT_FALSE(saver.ExitRequested());
  EXPECT_EQ(saver.activity(), nullptr);
  int asked = 0;
  saver.Watch([&] { return ++asked > 1; });
  saver.MouseMove(300, 200, 640, 480);
  saver.MouseMoveElsewhere();
  EXPECT_EQ(saver.activity()->ActivityCount(), 2);
  saver.KeyPress();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(saver.ExitRequested());
  saver.MouseMove(0, 200, 640, 480);
  EXPECT_TRUE(saver.ExitRequested());
}

TEST_F(SaverTest, TimersGetAtMostTheirLongestIntervalAndThenTheResetTickEndsAnAgreedExit) {
  const struct {
    int32_t priority;
    uint32_t frame, timer;
    bool resetEnds;
  } cases[] = {{50, 159, 159, false},
               {129, 1, 1, false},
               {-100, 459, 459, false},
               {130, 4294967295u, 2147483647u, true},
               {200, 4294967155u, 2147483647u, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.priority);
    Saver s(EmbeddedCatalogue(), painter, "calyx");
    s.SetPriority(c.priority);
    EXPECT_EQ(s.FrameIntervalMs(), c.frame);
    EXPECT_EQ(s.TimerIntervalMs(), c.timer);
    EXPECT_TRUE(s.ResetTick()) << "nothing agreed yet";
    s.Watch(nullptr);
    s.KeyPress();
    EXPECT_EQ(s.ResetTick(), !c.resetEnds);
  }
}

TEST_F(SaverTest, ANewScreenSizeStartsTheSceneAfresh) {
  saver.Seed(7);
  saver.Start(640, 480);
  saver.FrameTick();
  saver.Start(1024, 768);
  EXPECT_EQ(saver.scene().layout.SceneW, 1024);
  EXPECT_EQ(saver.scene().DataLines.size(), 201u);
  ASSERT_TRUE(saver.FrameTick());
  EXPECT_EQ(saver.Frame().width, 1024);
  EXPECT_EQ(saver.ChangedRects().size(), 1u) << "the first frame of a scene is shown whole";
}

// A screen of the scene's size and format takes the frame; any other leaves it to the scene's own
// buffers, whole, and the host is told which.
TEST_F(SaverTest, OnlyAScreenOfTheScenesSizeAndFormatTakesTheFrame) {
  saver.Start(64, 48, PixelFormat::Bgrx32);
  Image screen(64, 48, PixelFormat::Bgrx32), smaller(63, 48, PixelFormat::Bgrx32), narrow(64, 48);
  ASSERT_TRUE(saver.FrameTick(screen.view()));
  EXPECT_TRUE(saver.FrameOnScreen());
  ASSERT_TRUE(saver.FrameTick(smaller.view()));
  EXPECT_FALSE(saver.FrameOnScreen());
  EXPECT_EQ(saver.Frame().width, 64);
  EXPECT_EQ(saver.ChangedRects().size(), 1u) << "a whole frame into the scene's new buffers";
  ASSERT_TRUE(saver.FrameTick(narrow.view()));
  EXPECT_FALSE(saver.FrameOnScreen());
  ASSERT_TRUE(saver.FrameTick(screen.view()));
  EXPECT_TRUE(saver.FrameOnScreen());
  EXPECT_EQ(saver.ChangedRects().size(), 1u) << "the screen was left behind, so it gets a whole frame";
}

}  // namespace
}  // namespace calyx
