#include "gfx/region.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gfx/bitmap.h"

namespace calyx {
namespace {

constexpr Colour kKey{0, 0, 0};

// A mask drawn as text: '.' is the key colour, any other letter a colour that differs from it.
Image Mask(const std::vector<std::string>& rows) {
  Image image(rows.empty() ? 0 : int32_t(rows[0].size()), int32_t(rows.size()));
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) {
      const char c = rows[std::size_t(y)][std::size_t(x)];
      uint8_t* p = image.view().Row(y) + 3 * x;
      p[0] = c == '.' ? 0 : c == 'b' ? 1 : 200;  // 'b' differs in the blue byte only
    }
  return image;
}

// The rectangles cover exactly the differing pixels, each once, in banded order.
void ExpectExactBandedCover(const Image& image, const std::vector<Box>& rects) {
  std::vector<int> covered(std::size_t(image.width()) * std::size_t(image.height()), 0);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Box& r = rects[i];
    ASSERT_TRUE(r.left < r.right() && r.top < r.bottom() && r.left >= 0 && r.top >= 0 && r.right() <= image.width() &&
                r.bottom() <= image.height());
    for (int32_t y = r.top; y < r.bottom(); ++y)
      for (int32_t x = r.left; x < r.right(); ++x) ++covered[std::size_t(y * image.width() + x)];
    if (i > 0) {
      const Box& p = rects[i - 1];
      const bool same_band = p.top == r.top && p.bottom() == r.bottom() && p.right() < r.left;
      EXPECT_TRUE(same_band || p.bottom() <= r.top) << "rectangle " << i << " out of band order";
    }
  }
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) {
      const int expected = image.view().PixelAt(x, y) != kKey ? 1 : 0;
      ASSERT_EQ(covered[std::size_t(y * image.width() + x)], expected) << x << "," << y;
    }
}

TEST(RegionFromBitmap, WorkedShapes) {
  const struct {
    std::vector<std::string> mask;
    std::vector<Box> expected;
  } cases[] = {
      {{"...", "..."}, {}},
      {{}, {}},
      {{"....", "..#.", "...."}, {{2, 1, 1, 1}}},
      {{"b"}, {{0, 0, 1, 1}}},                       // differs from the key in one channel only
      {{".#", "#."}, {{1, 0, 1, 1}, {0, 1, 1, 1}}},  // a diagonal, not its bounding box
      {{"##.#", "##.#", "##.#"}, {{0, 0, 2, 3}, {3, 0, 1, 3}}},  // equal rows join into one band
      {{"##..", "##..", "....", "##.."}, {{0, 0, 2, 2}, {0, 3, 2, 1}}},  // no band across an empty row
      {{"###", ".#.", "###"}, {{0, 0, 3, 1}, {1, 1, 1, 1}, {0, 2, 3, 1}}},
  };
  for (const auto& c : cases) {
    const Image image = Mask(c.mask);
    EXPECT_EQ(RegionFromBitmap(image.view(), kKey), c.expected) << (c.mask.empty() ? "" : c.mask[0]);
  }
  Image zero_width(0, 5);
  EXPECT_TRUE(RegionFromBitmap(zero_width.view(), kKey).empty());
}

TEST(RegionFromBitmap, CoversRandomMasksExactly) {
  std::mt19937 random(3);
  for (int trial = 0; trial < 50; ++trial) {
    const int w = 1 + int(random() % 40), h = 1 + int(random() % 30);
    std::vector<std::string> rows;
    std::string row(std::size_t(w), '.');
    for (int y = 0; y < h; ++y) {
      if (random() % 3 != 0)  // often keep the row above, so that bands form
        for (char& c : row) c = random() % 2 ? '#' : '.';
      rows.push_back(row);
    }
    const Image image = Mask(rows);
    ExpectExactBandedCover(image, RegionFromBitmap(image.view(), kKey));
  }
}

TEST(RegionFromBitmap, OtherFormatsGiveAnEmptyRegion) {
  Image image = Mask({"##"});
  BitmapView v = image.view();
  v.format = PixelFormat::Indexed8;
  EXPECT_TRUE(RegionFromBitmap(v, kKey).empty());
}

}  // namespace
}  // namespace calyx
