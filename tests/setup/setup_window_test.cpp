// The setup window over the delivered picture and mask: its place on the desktop, its shape, which
// control an event at a point reaches, the label click, and the drag with and without capture.
#include "setup/setup_window.h"

#include <gtest/gtest.h>

#include "resources/embedded_catalogue.h"
#include "resources/site_addresses.h"

namespace calyx {
namespace {

using enum SetupControl;

constexpr Box kWindow{285, 246, kSetupWidth, kSetupHeight};
// Points of the visible shape, outside every hot spot: the vehicle and the panel.
constexpr int32_t kCarX = 60, kCarY = 80;

const SetupWindow& Delivered() {
  static const SetupWindow window(EmbeddedCatalogue());
  return window;
}

TEST(SetupWindowPlace, IsCentredOnTheDesktopAndNeverBelowZero) {
  const struct {
    int32_t width, height, left, top;
  } cases[] = {
      {1024, 768, 285, 246}, {1920, 1080, 733, 402}, {5120, 1440, 2333, 582},
      {453, 275, 0, 0},      {454, 276, 0, 0},       {455, 277, 1, 1},
      {400, 200, 0, 0},      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PositionOnDesktop(c.width, c.height), (Box{c.left, c.top, kSetupWidth, kSetupHeight}))
        << c.width << " x " << c.height;
  }
}

TEST(SetupWindowShape, RegionCoversExactlyTheMasksVisiblePixels) {
  const SetupWindow& window = Delivered();
  ASSERT_EQ(window.Picture.width(), 361);
  ASSERT_EQ(window.Picture.height(), 123);
  int64_t area = 0;
  for (const Box& r : window.Region) {
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right() <= 361 && r.bottom() <= 123);
    area += int64_t{r.width} * r.height;
  }
  // The delivered mask's outline: 25,782 of its 44,403 pixels.
  EXPECT_EQ(area, 25'782);
}

TEST(SetupWindowShape, EventsReachTheTopmostControlAtEachPoint) {
  const struct {
    int32_t x, y;
    SetupControl expected;
    const char* why;
  } cases[] = {
      {250, 46, L_D, "row 46 under L_E and L_D: L_D came to the front later"},
      {219, 46, L_D, "first column of the overlap"},
      {300, 46, L_E, "right of L_D's last column"},
      {250, 45, L_E, "above L_D"},
      {300, 20, L_E, "the emblem box"},
      {250, 78, L_M, "rows 78 to 80 under L_D and L_M: L_M wins"},
      {250, 80, L_M, "last row of the overlap"},
      {214, 79, L_D, "left of L_M"},
      {283, 79, L_D, "right of L_M"},
      {282, 100, L_M, "L_M's last column"},
      {291, 100, L_C, "L_C's first column"},
      {349, 119, L_C, "the close box's frame stub"},
      {290, 100, L_Move, "the panel between the hot spots"},
      {kCarX, kCarY, L_Move, "the vehicle"},
      {220, 5, L_Move, "a frame line's stub above the emblem box"},
      {351, 110, None, "black inside L_C's box"},
      {0, 0, None, "row 0 is black"},
      {400, 200, None, "inside the window's rectangle, outside the mask"},
      {-1, 50, None, "outside the window"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Delivered().ControlAt(c.x, c.y), c.expected) << c.x << ", " << c.y << ": " << c.why;
    EXPECT_EQ(Delivered().HandCursorAt(c.x, c.y), c.expected != None) << c.x << ", " << c.y;
  }
}

TEST(SetupWindowClicks, GoWhereTheLeftButtonWasPressedAndReleasedOnOneLabel) {
  const SetupAction kDealer{std::nullopt, DealerSiteAddress, true};
  const SetupAction kMaker{std::nullopt, MakerSiteAddress, true};
  const SetupAction kClose{std::nullopt, {}, true};
  const SetupAction kNothing{};
  const struct {
    MouseButton button;
    int32_t downX, downY, upX, upY;
    SetupAction expected;
    const char* why;
  } cases[] = {
      {MouseButton::Left, 200, 60, 210, 65, kDealer, "L_D"},
      {MouseButton::Left, 250, 90, 250, 90, kMaker, "L_M"},
      {MouseButton::Left, 320, 110, 300, 105, kClose, "L_C"},
      {MouseButton::Left, 300, 20, 300, 20, kNothing, "L_E is inert"},
      {MouseButton::Left, 200, 60, kCarX, kCarY, kNothing, "released outside L_D"},
      {MouseButton::Left, 200, 60, 500, 300, kNothing, "released outside the window"},
      {MouseButton::Left, 200, 50, 250, 79, kDealer, "released in L_D's box where L_M lies on top"},
      {MouseButton::Left, kCarX, kCarY, 200, 60, kNothing, "pressed outside L_D, released on it"},
      {MouseButton::Right, 200, 60, 200, 60, kNothing, "the right button clicks nothing"},
      {MouseButton::Middle, 320, 110, 320, 110, kNothing, "nor the middle one"},
  };
  for (const auto& c : cases) {
    SetupWindow window = Delivered();
    window.MouseDown(c.button, c.downX, c.downY, kWindow);
    window.MouseMove(c.upX, c.upY, kWindow);
    EXPECT_EQ(window.MouseUp(c.button, c.upX, c.upY, kWindow), c.expected) << c.why;
    EXPECT_FALSE(window.L_Move.Dragging()) << c.why;
  }
}

TEST(SetupWindowClicks, ALeftReleaseWithoutItsPressClicksNothing) {
  SetupWindow window = Delivered();
  window.MouseDown(MouseButton::Right, 200, 60, kWindow);
  EXPECT_EQ(window.MouseUp(MouseButton::Left, 200, 60, kWindow), SetupAction{});
}

TEST(SetupWindowDrag, TheLeftButtonDragsEvenWherePointerRunsAheadOfTheWindow) {
  SetupWindow window = Delivered();
  window.MouseDown(MouseButton::Left, kCarX, kCarY, kWindow);
  EXPECT_EQ(window.MouseMove(kCarX + 10, kCarY + 5, kWindow).moveWindow, (Box{295, 251, 453, 275}));
  // Outside the shape and over a hot spot the capture keeps the events with L_Move.
  EXPECT_EQ(window.MouseMove(500, 300, kWindow).moveWindow, (Box{725, 466, 453, 275}));
  EXPECT_EQ(window.MouseMove(200, 60, kWindow).moveWindow, (Box{425, 226, 453, 275}));
  EXPECT_EQ(window.MouseUp(MouseButton::Left, 500, 300, kWindow), SetupAction{});
  EXPECT_FALSE(window.L_Move.Dragging());
  EXPECT_FALSE(window.MouseMove(kCarX + 1, kCarY, kWindow).moveWindow);
}

TEST(SetupWindowDrag, TheRightButtonReleasedOffTheLabelLeavesTheDragOn) {
  SetupWindow window = Delivered();
  window.MouseDown(MouseButton::Right, kCarX, kCarY, kWindow);
  // No capture: outside the shape and over a hot spot no move reaches L_Move, nor the release.
  EXPECT_FALSE(window.MouseMove(400, 200, kWindow).moveWindow);
  EXPECT_EQ(window.MouseUp(MouseButton::Right, 400, 200, kWindow), SetupAction{});
  EXPECT_FALSE(window.MouseMove(200, 60, kWindow).moveWindow);
  EXPECT_EQ(window.MouseUp(MouseButton::Right, 200, 60, kWindow), SetupAction{});
  EXPECT_TRUE(window.L_Move.Dragging());
  // Back over the label with no button held, the window follows the pointer.
  EXPECT_EQ(window.MouseMove(kCarX + 3, kCarY - 2, kWindow).moveWindow, (Box{288, 244, 453, 275}));
  window.MouseUp(MouseButton::Middle, kCarX, kCarY, kWindow);
  EXPECT_FALSE(window.L_Move.Dragging());
}

TEST(SetupWindowDrag, PressesOnAHotSpotOrOffTheShapeStartNoDrag) {
  for (const auto& [x, y] : {std::pair{300, 20}, std::pair{200, 60}, std::pair{400, 200}, std::pair{0, 0}}) {
    SetupWindow window = Delivered();
    window.MouseDown(MouseButton::Left, x, y, kWindow);
    EXPECT_FALSE(window.L_Move.Dragging()) << x << ", " << y;
    EXPECT_FALSE(window.MouseMove(kCarX, kCarY, kWindow).moveWindow) << x << ", " << y;
  }
}

}  // namespace
}  // namespace calyx
