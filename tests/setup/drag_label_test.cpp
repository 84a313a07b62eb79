// The drag label as its form sees it: each move places the form so that the pressed point of the
// label is back under the pointer, with the size recorded at the press.
#include "setup/drag_label.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

constexpr Box kForm{100, 200, 453, 275};

TEST(DragLabel, MovesTheFormByThePointersMovementKeepingTheSizeOfThePress) {
  DragLabel label;
  label.MouseDown(kForm, 10, 20);
  EXPECT_TRUE(label.Dragging());
  // The form reports another size by now; the move keeps the one recorded at the press.
  EXPECT_EQ(label.MouseMove({100, 200, 500, 300}, 17, 15), (Box{107, 195, 453, 275}));
  // The label moved with the form: a pointer 3 further right stands at 10 + 3 in its coordinates.
  EXPECT_EQ(label.MouseMove({107, 195, 453, 275}, 13, 20), (Box{110, 195, 453, 275}));
  // Off the desktop to the left and top is allowed.
  EXPECT_EQ(label.MouseMove({0, 0, 453, 275}, -40, -5), (Box{-50, -25, 453, 275}));
}

TEST(DragLabel, APressWithoutMovementLeavesTheFormWhereItIs) {
  DragLabel label;
  label.MouseDown(kForm, 30, 40);
  EXPECT_EQ(label.MouseMove(kForm, 30, 40), kForm);
}

TEST(DragLabel, MovesOnlyBetweenAPressAndARelease) {
  DragLabel label;
  EXPECT_FALSE(label.MouseMove(kForm, 5, 5));
  label.MouseDown(kForm, 1, 1);
  label.MouseUp();
  EXPECT_FALSE(label.Dragging());
  EXPECT_FALSE(label.MouseMove(kForm, 50, 50));
  // A second press starts from its own point.
  label.MouseDown(kForm, 40, 40);
  EXPECT_EQ(label.MouseMove(kForm, 41, 42), (Box{101, 202, 453, 275}));
}

TEST(DragLabel, OnNoFormNothingDrags) {
  DragLabel label(false);
  label.MouseDown(kForm, 1, 1);
  EXPECT_FALSE(label.Dragging());
  EXPECT_FALSE(label.MouseMove(kForm, 50, 50));
}

}  // namespace
}  // namespace calyx
