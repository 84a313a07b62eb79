// Layout values by scene size, including the sizes where rounding or truncation could slip.
#include "scene/layout.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

constexpr int32_t kEmblemWidth[] = {367, 490, 627};  // E3, E2, E1
constexpr int32_t kLogoWidth[] = {216, 216, 276};     // M2, M2, M1

SceneLayout LayoutFor(int32_t w, int32_t h) {
  const int cls = w < 800 ? 0 : w < 1024 ? 1 : 2;
  return ComputeLayout(w, h, kEmblemWidth[cls], kLogoWidth[cls]);
}

TEST(Layout, FullTablesAtTheThreeBackgroundSizes) {
  struct Row {
    int32_t w, h, bar_origin, emblem_x, emblem_y, bar_count, bar_base, streak_row, caption_x, caption_top,
        caption_low, mark_x, mark_y;
  } rows[] = {
      {640, 480, 224, 248, 120, 60, 374, 432, 227, 23, 305, 404, 379},
      {800, 600, 280, 295, 150, 75, 468, 540, 284, 29, 381, 564, 474},
      {1024, 768, 358, 377, 193, 96, 599, 691, 364, 37, 488, 728, 607},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << "x" << r.h);
    const SceneLayout l = LayoutFor(r.w, r.h);
    EXPECT_EQ(l.BarOriginX, r.bar_origin);
    EXPECT_EQ(l.EmblemX, r.emblem_x);
    EXPECT_EQ(l.EmblemY, r.emblem_y);
    EXPECT_EQ(l.BarCount, r.bar_count);
    EXPECT_EQ(l.BarBaseY, r.bar_base);
    EXPECT_EQ(l.StreakBottomRow, r.streak_row);
    EXPECT_EQ(l.CaptionX, r.caption_x);
    EXPECT_EQ(l.CaptionTopY, r.caption_top);
    EXPECT_EQ(l.CaptionLowY, r.caption_low);
    EXPECT_EQ(l.MarkX, r.mark_x);
    EXPECT_EQ(l.MarkY, r.mark_y);
  }
}

// Includes the emblem wider than the room right of the bars (halving toward zero, not down) and
// the widths from 2692 on, where every bar position lies inside and the last bar is kept.
TEST(Layout, BarsAndEmblemAtOtherSizes) {
  struct Row {
    int32_t w, h, bar_origin, emblem_x, emblem_y, bar_count;
  } rows[] = {
      {1280, 1024, 448, 550, 257, 119}, {1920, 1080, 672, 982, 271, 179}, {2560, 1440, 896, 1414, 361, 238},
      {501, 377, 175, 155, 95, 47},     {153, 113, 54, -80, 28, 15},      {2691, 1500, 942, 1503, 376, 250},
      {2692, 1500, 942, 1503, 376, 250}, {3840, 2160, 1344, 2278, 542, 250}, {1, 1, 0, -183, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << "x" << r.h);
    const SceneLayout l = LayoutFor(r.w, r.h);
    EXPECT_EQ(l.BarOriginX, r.bar_origin);
    EXPECT_EQ(l.EmblemX, r.emblem_x);
    EXPECT_EQ(l.EmblemY, r.emblem_y);
    EXPECT_EQ(l.BarCount, r.bar_count);
  }
}

TEST(Layout, WidthClassesSwitchAtTheirFirstWidth) {
  struct Row {
    int32_t w;
    const char *background, *emblem, *logo;
    int font, data_max;
  } rows[] = {
      {1, "I3", "E3", "M2", 10, 9},      {799, "I3", "E3", "M2", 10, 9},    {800, "I2", "E2", "M2", 12, 11},
      {1023, "I2", "E2", "M2", 12, 11},  {1024, "I1", "E1", "M1", 14, 15},  {3840, "I1", "E1", "M1", 14, 15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.w);
    const WidthClass c = WidthClassFor(r.w);
    EXPECT_EQ(c.background, r.background);
    EXPECT_EQ(c.emblem, r.emblem);
    EXPECT_EQ(c.logo, r.logo);
    EXPECT_EQ(c.CaptionFontSize, r.font);
    EXPECT_EQ(c.DataLineMax, r.data_max);
  }
}

TEST(Layout, BarTargetRangeFollowsTheHeight) {
  // Targets are BarReach − Random(BarSpan): −145 … 88 at 600, −116 … 71 at 480, −186 … 113 at 768.
  struct Row {
    int32_t h, lowest, highest;
  } rows[] = {{600, -145, 88}, {480, -116, 71}, {768, -186, 113}};
  for (const Row& r : rows) {
    const SceneLayout l = LayoutFor(800, r.h);
    EXPECT_EQ(l.BarReach, r.highest);
    EXPECT_EQ(l.BarReach - (l.BarSpan - 1), r.lowest);
  }
}

}  // namespace
}  // namespace calyx
