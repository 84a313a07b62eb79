// Caption blocks: colour ramps, the rise and fall of the counters, when lines appear and where.
#include "scene/captions.h"

#include <gtest/gtest.h>

#include "scene_fixtures.h"

namespace calyx {
namespace {

using fixtures::BoxPainter;
using fixtures::DrawCall;

// Follows the two caption blocks from their arithmetic to their drawing. The first tests check
// colours and tick folding as plain functions; the rest build a Blocks, whose Frame runs one
// CaptionPass and returns the calls that carry text. Caption state and random numbers live on
// between frames, so what a test sees depends on how many frames it has run.
TEST(Captions, ColourRamps) {
  struct Row {
    uint8_t fade;
    Colour a, b;
  } rows[] = {
      {0, {16, 113, 182}, {16, 113, 182}}, {10, {135, 99, 124}, {17, 76, 118}},
      {12, {159, 97, 112}, {17, 69, 105}}, {20, {255, 85, 65}, {19, 39, 53}},
  };
  // Both ramps are whole-number blends with the change cut towards zero, A over 20 and B over 25:
  // at fade 10, A's red is 16 + 239 * 10 / 20 = 135 and B's green is 113 - 93 * 10 / 25 = 76.
  for (const Row& r : rows) {
    EXPECT_EQ(CaptionColourA(r.fade), r.a) << int{r.fade};
    EXPECT_EQ(CaptionColourB(r.fade), r.b) << int{r.fade};
  }
  EXPECT_EQ(CaptionColourB(25), (Colour{20, 20, 20}));
}

TEST(Captions, TicksFoldIntoARiseAndFall) {
  struct Row {
    uint8_t tick, period, fade;
  } rows[] = {{0, 40, 0},  {19, 40, 19}, {20, 40, 20}, {21, 40, 19}, {39, 40, 1},
              {24, 50, 24}, {25, 50, 25}, {26, 50, 24}, {49, 50, 1}};
  // Up to half the period the fade is the tick itself, after that the period less the tick: 21 of
  // 40 gives 19, 26 of 50 gives 24.
  for (const Row& r : rows) EXPECT_EQ(FoldTick(r.tick, r.period), r.fade) << int{r.tick} << "/" << int{r.period};
}

struct Blocks {
  explicit Blocks(std::vector<std::string> sheet, int32_t w = 1024, int32_t h = 768)
      : layout(ComputeLayout(w, h, 627, 276)), image(w, h), info(std::move(sheet)) {
    dirty.Reset(w, h);
    painter.record = true;
  }
  std::vector<DrawCall> Frame() {
    painter.calls.clear();
    CaptionPass(state, info, random, layout, painter, image.view(), dirty);
    std::vector<DrawCall> drawn;
    for (const DrawCall& call : painter.calls) {
      if (!call.text.empty()) drawn.push_back(call);
    }
    return drawn;
  }

  SceneLayout layout;
  Image image;
  std::vector<std::string> info;
  Random random{21};
  DirtyRects dirty;
  BoxPainter painter;
  CaptionState state;
};

TEST(Captions, BlocksAppearInFrames40And50AtTheirRows) {
  Blocks b({"Engine|V8 4.2 l|Petrol"});
  for (int frame = 1; frame < 40; ++frame) ASSERT_TRUE(b.Frame().empty()) << frame;
  std::vector<DrawCall> drawn = b.Frame();
  ASSERT_EQ(drawn.size(), 3u);
  const int32_t rows[] = {58, 77, 96};  // 37 + 19 + 2, then one font height apart
  const char* fields[] = {"Engine", "V8 4.2 l", "Petrol"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(drawn[k].x, 364);
    EXPECT_EQ(drawn[k].y, rows[k]);
    EXPECT_EQ(drawn[k].text, fields[k]);
    EXPECT_EQ(drawn[k].points, 14);
    EXPECT_EQ(drawn[k].colour, (Colour{16, 113, 182}));
  }
  for (int frame = 41; frame < 50; ++frame) ASSERT_EQ(b.Frame().size(), 3u) << frame;
  drawn = b.Frame();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[3].y, 509);  // 488 + 19 + 2
  EXPECT_EQ(drawn[4].y, 528);
  EXPECT_EQ(drawn[3].colour, (Colour{16, 113, 182}));
  // The first block showed its starting colour in frame 40 and gains one tick a frame, so frame 50
  // finds it at 10 while the second is just starting.
  EXPECT_EQ(b.state.CaptionTickA, 10);
  EXPECT_EQ(b.state.CaptionTickB, 0);
}

TEST(Captions, FirstBlockWarmsAndCoolsAndChangesLineOnlyAtTickZero) {
  Blocks b({"One|a", "Two|b", "Three|c", "Four|d"});
  for (int frame = 1; frame <= 400; ++frame) {
    const std::string before = b.state.CaptionLineA;
    b.Frame();
    if (b.state.CaptionTickA != 0) {
      EXPECT_EQ(b.state.CaptionLineA, before);
    }
    // Tick 20 is the top of the 40-tick rise and fall. No text is drawn before frame 40, so the
    // colour is checked only later.
    if (b.state.CaptionTickA == 20 && frame > 40) {
      EXPECT_EQ(b.painter.calls.front().colour, (Colour{255, 85, 65}));
    }
  }
}

TEST(Captions, LineWithoutSeparatorIsOneField) {
  Blocks b({"Just one field"});
  for (int frame = 1; frame < 40; ++frame) b.Frame();
  const std::vector<DrawCall> drawn = b.Frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "Just one field");
}

TEST(Captions, EmptySheetDrawsNothingAndKeepsTheTicks) {
  Blocks b({});
  for (int frame = 0; frame < 60; ++frame) EXPECT_TRUE(b.Frame().empty());
  EXPECT_TRUE(b.painter.calls.empty());
  // Running ticks would show here: 60 frames would leave 20 of 40 and 10 of 50, not 0.
  EXPECT_EQ(b.state.CaptionTickA, 0);
  EXPECT_EQ(b.state.CaptionTickB, 0);
}

}  // namespace
}  // namespace calyx
