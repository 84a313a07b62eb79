// Emblem stripes, jitter and the logo's place.
#include "scene/emblem.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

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
    const OpaqueRuns runs(mark.view(), mark.view().PixelAt(0, 0));
    for (const OpaqueRuns* how : {static_cast<const OpaqueRuns*>(nullptr), &runs}) {
      Image frame(r.w, r.h);
      FillRect(frame.view(), {0, 0, r.w - 1, r.h - 1}, {9, 9, 9});
      LogoPass(mark.view(), layout, frame.view(), how);
      for (int32_t y = 0; y < r.h; ++y) {
        for (int32_t x = 0; x < r.w; ++x) {
          const bool ink = x > r.left && x <= r.right && y > r.top && y <= r.bottom;
          ASSERT_EQ(frame.view().PixelAt(x, y), (ink ? Colour{200, 200, 200} : Colour{9, 9, 9})) << x << "," << y;
        }
      }
    }
  }
}

TEST(Emblem, UncutColumnsAreTheComplementOfTheStripes) {
  using Spans = std::vector<std::pair<int32_t, int32_t>>;
  const auto uncut = [](std::vector<Stripe> list, int32_t width) {
    Stripes stripes;
    for (std::size_t k = 0; k < stripes.size(); ++k) stripes[k] = k < list.size() ? list[k] : Stripe{width + 50, 2};
    const UncutColumns u = Uncut(stripes, width);
    Spans spans;
    for (std::size_t i = 0; i < u.count; ++i) spans.emplace_back(u.spans[i].begin, u.spans[i].end);
    return spans;
  };
  EXPECT_EQ(uncut({}, 40), (Spans{{0, 40}}));
  EXPECT_EQ(uncut({{10, 3}}, 40), (Spans{{0, 10}, {13, 40}}));
  EXPECT_EQ(uncut({{20, 5}, {0, 2}, {22, 16}}, 40), (Spans{{2, 20}, {38, 40}}));
  EXPECT_EQ(uncut({{39, 16}}, 40), (Spans{{0, 39}}));
  EXPECT_EQ(uncut({{0, 16}, {16, 16}, {32, 16}}, 40), Spans{});
}

// Laying a picture over through its runs must give exactly the keyed copy, stripes and edges included.
TEST(Emblem, RunsCopyEqualsTheKeyedCopy) {
  Random random(17);
  Image picture(61, 23);
  for (int32_t y = 0; y < 23; ++y) {
    for (int32_t x = 0; x < 61; ++x) {
      const bool key = random(3) == 0 || x == 0;
      FillRect(picture.view(), {x, y, x, y}, key ? kKey : Colour{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7});
    }
  }
  const OpaqueRuns runs(picture.view(), kKey);
  const int32_t places[][2] = {{5, 5}, {-20, 3}, {30, -10}, {70, 40}, {-61, 0}, {0, 23}, {-3, -3}, {90, 0}};
  StreakArray streaks{};
  Image work(61, 23);
  for (const auto& place : places) {
    for (int round = 0; round < 20; ++round) {
      for (TStreak& s : streaks) s.Pos = static_cast<int32_t>(random(80));
      Random cut_random(round);
      const Stripes stripes = CutEmblem(picture.view(), work.view(), streaks, cut_random);
      const UncutColumns uncut = Uncut(stripes, 61);
      Image keyed(90, 40), run(90, 40);
      KeyedCopy(work.view(), keyed.view(), {0, 0, 60, 22}, place[0], place[1], kKey);
      runs.CopyOnto(work.view(), run.view(), place[0], place[1], std::span(uncut.spans.data(), uncut.count));
      for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 90; ++x) {
          ASSERT_EQ(run.view().PixelAt(x, y), keyed.view().PixelAt(x, y)) << place[0] << "," << place[1] << " at " << x << "," << y;
        }
      }
    }
  }
}

// The cover of one or two places holds every pixel a cut emblem lays there, row by row from the
// first to the last inked column, and no row the emblem leaves uninked.
TEST(Emblem, CoverHoldsEveryPixelLaidAtEitherPlace) {
  Image emblem(30, 12);
  FillRect(emblem.view(), {0, 0, 29, 11}, kKey);
  for (int32_t y = 2; y < 10; ++y) FillRect(emblem.view(), {y, y, 2 * y + 3, y}, kInk);  // rows 0, 1, 10, 11 bare
  const OpaqueRuns runs(emblem.view(), kKey);
  const EmblemPlace places[][2] = {{{5, 4}, {5, 4}}, {{3, 8}, {9, 2}}, {{-6, -3}, {40, 30}}};
  for (const auto& pair : places) {
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
      DirtyRects cover;
      cover.Reset(60, 40);
      AddEmblemCover(runs, emblem.height(), std::span(pair, count), cover);
      Image laid(60, 40);
      for (std::size_t k = 0; k < count; ++k) {
        KeyedCopy(emblem.view(), laid.view(), {0, 0, 29, 11}, pair[k].x, pair[k].y, kKey);
      }
      for (int32_t y = 0; y < 40; ++y) {
        bool inked_row = false;
        for (std::size_t k = 0; k < count; ++k) inked_row |= y - pair[k].y >= 2 && y - pair[k].y < 10;
        for (int32_t x = 0; x < 60; ++x) {
          bool inside = false;
          for (const Rect& r : cover.rects()) inside |= x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
          if (laid.view().PixelAt(x, y) == kInk) {
            ASSERT_TRUE(inside) << x << "," << y;
          }
          if (!inked_row) {
            ASSERT_FALSE(inside) << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace calyx
