// Dirty rectangles: clipped to the scene, corners put in order, neighbours merged when that is cheaper.
#include "scene/dirty_rects.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gfx/pixel_ops.h"

namespace calyx {
namespace {

std::vector<Rect> Added(std::initializer_list<Rect> rects) {
  DirtyRects dirty;
  dirty.Reset(100, 50);
  for (const Rect& r : rects) dirty.Add(r);
  return {dirty.rects().begin(), dirty.rects().end()};
}

TEST(DirtyRects, ClippedOrderedAndEmptyDropped) {
  struct Row {
    Rect in;
    std::optional<Rect> out;
  } rows[] = {
      {{10, 20, 5, 8}, Rect{5, 8, 10, 20}},      {{-5, -5, 3, 3}, Rect{0, 0, 3, 3}},
      {{95, 45, 120, 80}, Rect{95, 45, 99, 49}}, {{100, 0, 130, 10}, std::nullopt},
      {{0, -20, 10, -1}, std::nullopt},          {{-7, 10, -1, 10}, std::nullopt},
  };
  for (const Row& r : rows) {
    const std::vector<Rect> got = Added({r.in});
    ASSERT_EQ(got.size(), r.out ? 1u : 0u);
    if (r.out) {
      EXPECT_TRUE(got[0] == *r.out);
    }
  }
}

TEST(DirtyRects, NeighboursMergeAndDistantOnesStaySeparate) {
  // Two bars side by side of similar height: one box.
  std::vector<Rect> got = Added({{10, 20, 15, 40}, {17, 22, 22, 40}});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE((got[0] == Rect{10, 20, 22, 40}));
  // Far apart: a box would copy far more than both.
  got = Added({{0, 0, 5, 5}, {90, 40, 95, 45}});
  EXPECT_EQ(got.size(), 2u);
}

// A cost per rectangle (a presented one is a request to the display) merges what copying alone keeps apart.
TEST(DirtyRects, ACostPerRectangleMergesFartherNeighbours) {
  const Rect apart[] = {{0, 0, 5, 5}, {60, 0, 65, 5}};
  for (const int64_t cost : {int64_t{0}, int64_t{1000}}) {
    DirtyRects dirty;
    dirty.Reset(100, 50, cost);
    dirty.Add(apart);
    ASSERT_EQ(dirty.rects().size(), cost == 0 ? 2u : 1u) << cost;
    if (cost != 0) {
      EXPECT_TRUE((dirty.rects()[0] == Rect{0, 0, 65, 5}));
    }
  }
}

// Two frames' rectangles of the same places merge pass by pass; unrelated groups stay apart.
TEST(DirtyRects, InterleavingMergesTheSamePlacesOfTwoFrames) {
  DirtyRects before, now, exposed;
  for (DirtyRects* d : {&before, &now, &exposed}) d->Reset(100, 50);
  const int32_t shift[] = {0, 1};
  DirtyRects* frames[] = {&before, &now};
  for (int f = 0; f < 2; ++f) {
    frames[f]->Add(Rect{0, 0 + shift[f], 30, 8 + shift[f]});  // a data line
    frames[f]->Add(Rect{0, 20, 10, 28});
    frames[f]->EndGroup();
    frames[f]->Add(Rect{60 + shift[f], 30, 66 + shift[f], 45});  // a bar
  }
  exposed.AddInterleaved(before, now);
  const std::vector<Rect> got(exposed.rects().begin(), exposed.rects().end());
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE((got[0] == Rect{0, 0, 30, 9}));
  EXPECT_TRUE((got[1] == Rect{0, 20, 10, 28}));
  EXPECT_TRUE((got[2] == Rect{60, 30, 67, 45}));
}

TEST(CopyRects, CopiesOnlyTheRectangles) {
  Image from(20, 10), to(20, 10);
  FillRect(from.view(), {0, 0, 19, 9}, {1, 2, 3});
  const Rect rects[] = {{2, 3, 4, 5}, {19, 9, 19, 9}};
  CopyRects(from.view(), to.view(), rects);
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      const bool inside = (x >= 2 && x <= 4 && y >= 3 && y <= 5) || (x == 19 && y == 9);
      EXPECT_EQ(to.view().PixelAt(x, y), (inside ? Colour{1, 2, 3} : Colour{})) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace calyx
