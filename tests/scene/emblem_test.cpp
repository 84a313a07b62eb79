// Emblem stripes, jitter and the logo's place.
#include "scene/emblem.h"

#include <gtest/gtest.h>

#include <set>

#include "gfx/pixel_ops.h"
#include "scene_fixtures.h"

namespace calyx {
namespace {

constexpr Colour kKey = fixtures::kEmblemKey;
constexpr Colour kInk{240, 140, 30};

// Key colour only at the top-left pixel, ink everywhere else: every cut column shows.
Image InkEmblem(int32_t w, int32_t h) {
  Image image(w, h);
  FillRect(image.view(), {0, 0, w - 1, h - 1}, kInk);
  FillRect(image.view(), {0, 0, 0, 0}, kKey);
  return image;
}

StreakArray StreaksAt(int32_t pos) {
  StreakArray streaks{};
  for (TStreak& s : streaks) s.Pos = pos;
  return streaks;
}

std::set<int32_t> CutColumns(const Image& work) {
  std::set<int32_t> cut;
  for (int32_t x = 0; x < work.width(); ++x) {
    bool all_key = true;
    for (int32_t y = 0; y < work.height(); ++y) {
      if (work.view().PixelAt(x, y) != kKey) all_key = false;
    }
    if (all_key && x > 0) cut.insert(x);
  }
  return cut;
}

TEST(Emblem, StripesFollowTheFirst21StreaksAndAreCutAtTheEdge) {
  const Image emblem = InkEmblem(40, 5);
  Image work(40, 5);
  Random random(2);

  StreakArray streaks = StreaksAt(40);  // at or beyond the width: uncut
  CutEmblem(emblem.view(), work.view(), streaks, random);
  EXPECT_TRUE(CutColumns(work).empty());

  streaks[20].Pos = 39;  // the last column: one column whatever the width
  CutEmblem(emblem.view(), work.view(), streaks, random);
  EXPECT_EQ(CutColumns(work), (std::set<int32_t>{39}));

  streaks = StreaksAt(40);
  streaks[21].Pos = 3;  // streak 21 cuts nothing
  CutEmblem(emblem.view(), work.view(), streaks, random);
  EXPECT_TRUE(CutColumns(work).empty()) << "stripes must not outlive their frame";
}

TEST(Emblem, StripeWidthsRunFrom2To16) {
  const Image emblem = InkEmblem(40, 3);
  Image work(40, 3);
  Random random(8);
  StreakArray streaks = StreaksAt(40);
  streaks[0].Pos = 5;
  std::set<std::size_t> widths;
  for (int frame = 0; frame < 500; ++frame) {
    CutEmblem(emblem.view(), work.view(), streaks, random);
    const std::set<int32_t> cut = CutColumns(work);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(*cut.begin(), 5);
    EXPECT_EQ(static_cast<std::size_t>(*cut.rbegin() - 5 + 1), cut.size());
    widths.insert(cut.size());
  }
  EXPECT_EQ(*widths.begin(), 2u);
  EXPECT_EQ(*widths.rbegin(), 16u);
  EXPECT_EQ(widths.size(), 15u);
}

TEST(Emblem, JitterCoversTenValuesOnEachAxis) {
  const SceneLayout layout = ComputeLayout(800, 600, 490, 216);
  Random random(4);
  std::set<int32_t> xs, ys;
  for (int i = 0; i < 1000; ++i) {
    const EmblemPlace place = JitterEmblem(layout, random);
    xs.insert(place.x - layout.EmblemX);
    ys.insert(place.y - layout.EmblemY);
  }
  const std::set<int32_t> expected = {-4, -3, -2, -1, 0, 1, 2, 3, 4, 5};
  EXPECT_EQ(xs, expected);
  EXPECT_EQ(ys, expected);
}

TEST(Emblem, LogoAt800x600And1024x768) {
  struct Row {
    int32_t w, h, logo_w, logo_h, left, top, right, bottom;
  } rows[] = {{800, 600, 216, 45, 564, 474, 779, 518}, {1024, 768, 276, 57, 728, 607, 1003, 663}};
  for (const Row& r : rows) {
    const SceneLayout layout = ComputeLayout(r.w, r.h, 627, r.logo_w);
    Image mark(r.logo_w, r.logo_h);
    FillRect(mark.view(), {1, 1, r.logo_w - 1, r.logo_h - 1}, {200, 200, 200});  // black key at the top-left
    Image frame(r.w, r.h);
    FillRect(frame.view(), {0, 0, r.w - 1, r.h - 1}, {9, 9, 9});
    DirtyRects dirty;
    dirty.Reset(r.w, r.h);
    LogoPass(mark.view(), layout, frame.view(), dirty);
    ASSERT_EQ(dirty.rects().size(), 1u);
    const Rect d = dirty.rects()[0];
    EXPECT_EQ(d.left, r.left);
    EXPECT_EQ(d.top, r.top);
    EXPECT_EQ(d.right, r.right);
    EXPECT_EQ(d.bottom, r.bottom);
    for (int32_t y = 0; y < r.h; ++y) {
      for (int32_t x = 0; x < r.w; ++x) {
        const bool ink = x > r.left && x <= r.right && y > r.top && y <= r.bottom;
        ASSERT_EQ(frame.view().PixelAt(x, y), (ink ? Colour{200, 200, 200} : Colour{9, 9, 9})) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace calyx
