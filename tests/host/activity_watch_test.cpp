// The activity watch on a 1024 × 768 screen with a gate that records its calls and answers as told.
#include "host/activity_watch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace calyx {
namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;

class ActivityWatchTest : public ::testing::Test {
 protected:
  void Move(int32_t x = 500, int32_t y = 400) { watch.FormMouseMove(x, y, kWidth, kHeight); }

  bool answer = false;
  int asked = 0;
  ActivityWatch watch{[this] {
    ++asked;
    return answer;
  }};
};

TEST_F(ActivityWatchTest, EdgeBandIsFiveWideAtLeftAndTopFourAtRightAndBottom) {
  const struct {
    int32_t x, y;
    bool edge;
  } cases[] = {
      {4, 400, true},    {5, 400, false},   {1019, 400, false}, {1020, 400, true},
      {500, 4, true},    {500, 5, false},   {500, 763, false},  {500, 764, true},
      {-3, 400, true},   {2000, 400, true}, {0, 0, true},       {1023, 767, true},
  };
  for (const auto& c : cases) {
    asked = 0;
    watch.ResetTimeOut();
    Move(c.x, c.y);
    EXPECT_EQ(asked, c.edge ? 1 : 0) << c.x << ", " << c.y;
    EXPECT_EQ(watch.ActivityCount(), c.edge ? 31 : 1) << c.x << ", " << c.y;
  }
  EXPECT_FALSE(watch.ExitRequested());
}

TEST_F(ActivityWatchTest, FifteenthMoveBetweenResetsAsksTheGate) {
  for (int i = 0; i < 14; ++i) {
    Move();
  }
  EXPECT_EQ(asked, 0);
  Move();
  EXPECT_EQ(asked, 1);
  // Refused: the count stays, so every further move asks again until the reset.
  EXPECT_EQ(watch.ActivityCount(), 15);
  Move();
  EXPECT_EQ(asked, 2);
  watch.ResetTimeOut();
  Move();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(watch.ExitRequested());
}

TEST_F(ActivityWatchTest, AgreedGateRequestsTheExitForGood) {
  answer = true;
  Move(0, 400);
  EXPECT_TRUE(watch.ExitRequested());
  answer = false;
  watch.ResetTimeOut();
  watch.FormKeyPress();
  EXPECT_TRUE(watch.ExitRequested());
}

// Another monitor lies beyond the primary screen's edge, where any position would be in the band.
TEST_F(ActivityWatchTest, MovesOnAnotherMonitorCountWithTheOthersButNeverAsEdgeMoves) {
  for (int i = 0; i < 7; ++i) watch.MouseMoveElsewhere();
  for (int i = 0; i < 7; ++i) Move();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(watch.ActivityCount(), 14);
  answer = true;
  watch.MouseMoveElsewhere();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(watch.ExitRequested());
}

TEST_F(ActivityWatchTest, KeyPressAsksAtOnceAndARefusalClearsTheCount) {
  for (int i = 0; i < 10; ++i) {
    Move();
  }
  watch.FormKeyPress();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(watch.ActivityCount(), 0);
  for (int i = 0; i < 14; ++i) {
    Move();
  }
  EXPECT_EQ(asked, 1);
  answer = true;
  watch.FormKeyPress();
  EXPECT_TRUE(watch.ExitRequested());
}

TEST_F(ActivityWatchTest, CountWrapsAtSixteenBits) {
  for (int i = 0; i < 65534; ++i) watch.MouseMoveElsewhere();
  asked = 0;
  Move();
  EXPECT_EQ(watch.ActivityCount(), 65535);
  EXPECT_EQ(asked, 1);
  Move();
  EXPECT_EQ(watch.ActivityCount(), 0);
  EXPECT_EQ(asked, 1);
}

TEST_F(ActivityWatchTest, ExtremeScreenSizesDoNotOverflow) {
  watch.FormMouseMove(INT32_MAX, 10, INT32_MIN, INT32_MIN);
  EXPECT_EQ(watch.ActivityCount(), 31);
}

}  // namespace
}  // namespace calyx

namespace calyx {
namespace {

// A close request while the gate's prompt is open (it is no input the prompt holds back) opens no
// second prompt; a gate that failed leaves the watch able to ask again.
TEST(ActivityWatchGate, IsAskedOnceAtATimeAndAgainAfterAFailure) {
  int asked = 0;
  bool fail = false;
  ActivityWatch* self = nullptr;
  ActivityWatch watch{[&] {
    ++asked;
    self->CloseRequest();
    self->FormKeyPress();
    if (fail) throw std::runtime_error("unreadable");
    return false;
  }};
  self = &watch;
  watch.CloseRequest();
  EXPECT_EQ(asked, 1);
  fail = true;
  EXPECT_THROW(watch.FormKeyPress(), std::runtime_error);
  fail = false;
  watch.CloseRequest();
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(watch.ExitRequested());
}

}  // namespace
}  // namespace calyx
