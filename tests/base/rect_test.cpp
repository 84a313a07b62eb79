// The two rectangle conventions and their conversions: corners included against a place and a size,
// at the edges where a one-pixel slip would show.
#include "base/rect.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(Rect, ConversionsKeepThePixels) {
  const struct {
    Box box;
    Rect rect;
  } cases[] = {
      {{0, 0, 1, 1}, {0, 0, 0, 0}},
      {{0, 0, 640, 480}, {0, 0, 639, 479}},
      {{-3, 5, 10, 2}, {-3, 5, 6, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RectOf(c.box), c.rect) << c.box.left << "," << c.box.top;
    EXPECT_EQ(BoxOf(c.rect), c.box) << c.box.left << "," << c.box.top;
  }
}

TEST(Rect, ABoxHoldsItsLeftAndTopButNotItsRightAndBottom) {
  constexpr Box box{10, 20, 5, 3};
  EXPECT_EQ(box.right(), 15);
  EXPECT_EQ(box.bottom(), 23);
  EXPECT_TRUE(box.Contains(10, 20));
  EXPECT_TRUE(box.Contains(14, 22));
  EXPECT_FALSE(box.Contains(15, 22));
  EXPECT_FALSE(box.Contains(14, 23));
  EXPECT_FALSE(box.Contains(9, 20));
  EXPECT_FALSE((Box{10, 20, 0, 3}.Contains(10, 20)));
}

TEST(Rect, IntersectKeepsTheSharedPixelsAndIsEmptyApart) {
  EXPECT_EQ(Intersect({0, 0, 9, 9}, {5, -2, 20, 3}), (Rect{5, 0, 9, 3}));
  EXPECT_EQ(Intersect({0, 0, 9, 9}, {9, 9, 9, 9}), (Rect{9, 9, 9, 9})) << "a shared corner pixel";
  const Rect apart = Intersect({0, 0, 4, 4}, {5, 0, 8, 4});
  EXPECT_LT(apart.right, apart.left);
}

}  // namespace
}  // namespace calyx
