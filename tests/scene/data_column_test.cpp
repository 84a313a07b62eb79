// The data column: how the list of lines grows and scrolls, and what each frame draws.
#include "scene/data_column.h"

#include <gtest/gtest.h>

#include "scene_fixtures.h"

namespace calyx {
namespace {

using fixtures::BoxPainter;

// Drives the column of binary digits one pass at a time and checks its list of lines and the
// recorded drawing calls. Column seeds the list once, on construction, from a fixed random seed;
// each Frame then hands the same list, overflow flag and random state to DataColumnPass, so growth
// and scrolling build up over a test's frames.
struct Column {
  explicit Column(int32_t w, int32_t h, uint32_t seed = 1)
      : layout(ComputeLayout(w, h, 367, 216)), image(w, h), random(seed) {
    dirty.Reset(w, h);
    SeedDataLines(lines, random, layout.DataLineMax);
  }
  void Frame() { DataColumnPass(lines, overflow, random, layout, painter, image.view(), dirty); }

  SceneLayout layout;
  Image image;
  Random random;
  DirtyRects dirty;
  BoxPainter painter;
  std::deque<std::string> lines;
  bool overflow = false;
};

TEST(DataColumn, SeededWith201LinesOfDigitsShorterThanTheMaximum) {
  for (const int32_t w : {640, 900, 1280}) {
    Column c(w, 480);
    ASSERT_EQ(c.lines.size(), 201u);
    for (const std::string& line : c.lines) {
      EXPECT_LT(line.size(), c.layout.DataLineMax);
      EXPECT_EQ(line.find_first_not_of("01"), std::string::npos);
    }
  }
}

TEST(DataColumn, At800x600TheListStaysAt202AndScrollsUp) {
  Column c(800, 600);
  // This first pass stays out of the loop because it still grows the list, from 201 to 202; later
  // ones only shift it.
  c.Frame();
  EXPECT_EQ(c.lines.size(), 202u);
  EXPECT_TRUE(c.overflow);
  for (int frame = 0; frame < 30; ++frame) {
    const std::deque<std::string> before = c.lines;
    c.Frame();
    ASSERT_EQ(c.lines.size(), 202u);
    // The newest line has no counterpart from before the pass, so only the first 201 are compared.
    for (std::size_t i = 0; i + 1 < before.size(); ++i) EXPECT_EQ(c.lines[i], before[i + 1]);
  }
}

// The list grows until its last line lies below the scene, whatever the height: SceneH div 10 + 2.
TEST(DataColumn, TallScenesGrowToOneLineBelowTheBottomAndStop) {
  for (const int32_t h : {2009, 2010, 2100, 2549, 2550, 2600, 4320}) {
    SCOPED_TRACE(h);
    Column c(64, h);
    // Lines stand 10 rows apart and growth stops once the last one starts beyond the height: at
    // 2009, index 201 starts at 2010 and 202 lines are enough; at 2010 one more is needed.
    const std::size_t settled = std::max<std::size_t>(202, static_cast<std::size_t>(h / 10 + 2));
    for (int frame = 0; frame < 300; ++frame) c.Frame();
    EXPECT_EQ(c.lines.size(), settled);
    EXPECT_TRUE(c.overflow);
  }
}

TEST(DataColumn, EveryLineIsDrawnAtItsRowInABlueOfItsOwn) {
  Column c(640, 480);
  c.painter.record = true;
  int lowest = 255, highest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    // Calls pile up over the frames, so this marks where the coming frame's own begin.
    const std::size_t first = c.painter.calls.size();
    c.Frame();
    ASSERT_EQ(c.painter.calls.size() - first, c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const fixtures::DrawCall& call = c.painter.calls[first + i];
      EXPECT_EQ(call.x, 0);
      EXPECT_EQ(call.y, static_cast<int32_t>(10 * i));
      EXPECT_EQ(call.points, 8);
      EXPECT_EQ(call.text.size(), c.lines[i].size());
      EXPECT_EQ(call.text.find_first_not_of("01"), std::string::npos);
      // Blue is the ramp value itself, so it can be read back from the colour; red and green are
      // its third and half, cut: 110 gives 36 and 55.
      const int d = call.colour.b;
      EXPECT_EQ(call.colour, DataLineColour(static_cast<uint32_t>(d)));
      lowest = std::min(lowest, d);
      highest = std::max(highest, d);
    }
  }
  EXPECT_EQ(lowest, 110);
  EXPECT_EQ(highest, 229);
  EXPECT_EQ(DataLineColour(110), (Colour{36, 55, 110}));
  EXPECT_EQ(DataLineColour(229), (Colour{76, 114, 229}));
}

}  // namespace
}  // namespace calyx
