// The setup window's outline: the mask is black outside the picture's content, and every hot spot
// lies on window pixels where its feature is drawn.
#include <gtest/gtest.h>

#include "file_structure.h"

namespace calyx::testing {
namespace {

// Checks the setup window's outline bitmap pixel by pixel, straight from the file's bytes. Each
// test loads its own Mask and asserts valid() first, because the pixel lookups do no bounds checks
// of their own. Tables of inclusive boxes then say which areas must be wholly window or wholly
// black, and a row scan checks the slanted right edge.
constexpr int kWidth = 361;
constexpr int kHeight = 123;

// Window membership per pixel, rows top-down: a pixel belongs to the window unless its palette colour is black.
class Mask {
 public:
  Mask() {
    bytes_ = ReadResourceFile("setup/mask.bmp");
    header_ = ParseDib(bytes_);
    // A file whose pixel rows are cut short leaves valid_ false, so the tests stop before IsWindow
    // could read past the end.
    valid_ = header_.width == kWidth && header_.height == kHeight && header_.bits == 8 &&
             bytes_.size() >= header_.pixel_offset + RowBytes(header_) * kHeight;
  }
  bool valid() const { return valid_; }
  bool IsWindow(int x, int y) const {
    // Rows are stored bottom-up: y 0 reads stored row 122 and y 122 reads stored row 0.
    uint8_t index = bytes_[header_.pixel_offset + (kHeight - 1 - y) * RowBytes(header_) + x];
    // The size test must come first: an index beyond the palette has no colour to look up and
    // counts as outside.
    return index < header_.palette.size() && header_.palette[index] != 0;
  }
  // Inclusive bounds, as the hot-spot table gives them.
  bool AllWindow(int left, int top, int right, int bottom) const {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (!IsWindow(x, y)) return false;
      }
    }
    return true;
  }
  // Not the opposite of AllWindow: a box holding both kinds of pixel fails both.
  bool NoWindow(int left, int top, int right, int bottom) const {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (IsWindow(x, y)) return false;
      }
    }
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
  DibHeader header_;
  bool valid_ = false;
};

struct Box {
  const char* what;
  int left, top, right, bottom;
};

TEST(SetupMask, EveryHotSpotLiesOnTheWindowWhereItsFeatureIs) {
  Mask mask;
  ASSERT_TRUE(mask.valid());
  // The part of each label's rectangle that covers its drawn feature.
  const Box kFeatures[] = {
      {"L_E over the emblem box", 220, 12, 350, 32},
      {"L_E, its lower part over the panel", 220, 33, 345, 46},
      {"L_D over the dealer's logo", 166, 46, 299, 80},
      {"L_M over the maker's logo", 215, 78, 282, 101},
      {"L_C over the close box", 293, 103, 349, 118},
      {"L_C, its upper part over the panel", 291, 98, 345, 102},
  };
  for (const Box& box : kFeatures) {
    EXPECT_TRUE(mask.AllWindow(box.left, box.top, box.right, box.bottom)) << box.what;
  }
}

TEST(SetupMask, IsBlackOutsideTheContent) {
  Mask mask;
  ASSERT_TRUE(mask.valid());
  // Some boxes stop right beside a frame line that the next test requires: column 213 is black
  // where row 12's line starts at 214, and column 360 is black where row 34's ends at 359.
  const Box kOutside[] = {
      {"row 0", 0, 0, kWidth - 1, 0},
      {"row 122", 0, 122, kWidth - 1, 122},
      {"left of the car", 0, 0, 1, kHeight - 1},
      {"above the car and the dealer's panel", 0, 1, 213, 31},
      {"right of the emblem's frame stub", 221, 1, kWidth - 1, 11},
      {"beyond the frame lines", 360, 0, 360, kHeight - 1},
      {"under the car and the panel", 0, 104, 289, 121},
      {"under the close box, beside its stub", 350, 119, 360, 121},
  };
  for (const Box& box : kOutside) {
    EXPECT_TRUE(mask.NoWindow(box.left, box.top, box.right, box.bottom)) << box.what;
  }
}

TEST(SetupMask, KeepsTheThinFrameLinesOfThePicture) {
  Mask mask;
  ASSERT_TRUE(mask.valid());
  const Box kLines[] = {
      {"column 220 up to row 1", 220, 1, 220, 11},
      {"row 12 from column 214", 214, 12, 219, 12},
      {"row 34 out to column 359", 300, 34, 359, 34},
      {"row 118 out to column 353", 300, 118, 353, 118},
      {"column 349 down to row 121", 349, 119, 349, 121},
      {"the ground line from column 2", 2, 101, 60, 103},
  };
  for (const Box& box : kLines) {
    EXPECT_TRUE(mask.AllWindow(box.left, box.top, box.right, box.bottom)) << box.what;
  }
  // One pixel past the ends of two lines, at columns 353 and 214, so a line drawn too long fails
  // here.
  EXPECT_FALSE(mask.IsWindow(354, 118));
  EXPECT_FALSE(mask.IsWindow(213, 12));
}

TEST(SetupMask, PanelEndsOnASlantFromColumn350To346) {
  Mask mask;
  ASSERT_TRUE(mask.valid());
  for (int y = 33; y <= 102; ++y) {
    if (y == 34) continue;  // the frame line runs on to column 359
    int right = kWidth - 1;
    while (right > 0 && !mask.IsWindow(right, y)) --right;
    // A row without any window pixel stops the scan at column 0 and fails here.
    EXPECT_GE(right, 346) << "row " << y;
    EXPECT_LE(right, 350) << "row " << y;
  }
}

}  // namespace
}  // namespace calyx::testing
