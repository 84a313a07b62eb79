// The FreeType painter: sizes at 96 pixels per inch, where glyphs land, clipping and what it reports.
#include "freetype_painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "base/error.h"
#include "base/random.h"
#include "gfx/pixel_ops.h"
#include "support/image_compare.h"

namespace calyx {
namespace {

constexpr Colour kPaper{20, 40, 60};
constexpr Colour kInk{250, 200, 100};

Image Paper(int32_t w, int32_t h) {
  Image image(w, h);
  FillRect(image.view(), {0, 0, w - 1, h - 1}, kPaper);
  return image;
}

// The bounding box of the pixels that differ from the paper; nothing when none does.
std::optional<Rect> Changed(const Image& image) {
  std::optional<Rect> box;
  for (int32_t y = 0; y < image.height(); ++y) {
    for (int32_t x = 0; x < image.width(); ++x) {
      if (image.view().PixelAt(x, y) == kPaper) continue;
      if (!box) box = Rect{x, y, x, y};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x);
      box->bottom = std::max(box->bottom, y);
    }
  }
  return box;
}

bool Within(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

TEST(FreeTypePainter, PointsBecomePixelsAt96PerInch) {
  struct Row {
    int32_t points, pixels;
  } rows[] = {{8, 11}, {10, 13}, {12, 16}, {14, 19}};
  FreeTypePainter painter;
  for (const Row& r : rows) {
    EXPECT_EQ(PointsToPixels(r.points), r.pixels);
    painter.SetFontSize(r.points);
    EXPECT_EQ(painter.FontHeight(), r.pixels);
  }
  EXPECT_TRUE(std::filesystem::exists(FindSansSerifFont()));
}

TEST(FreeTypePainter, GlyphsStandInTheCellAndTheReportHoldsEveryChange) {
  FreeTypePainter painter;
  for (const int32_t points : {8, 10, 12, 14}) {
    SCOPED_TRACE(points);
    painter.SetFontSize(points);
    painter.SetColour(kInk);
    Image image = Paper(200, 60);
    const auto reported = painter.DrawText(image.view(), 10, 20, "0110 Velocit\xE0 250\xB0");
    const auto changed = Changed(image);
    ASSERT_TRUE(reported && changed);
    EXPECT_TRUE(Within(*changed, *reported));
    EXPECT_GE(changed->left, 10);
    EXPECT_GE(changed->top, 20);
    EXPECT_LE(changed->bottom, 20 + painter.FontHeight() + painter.FontHeight() / 2);
    // Coverage only moves pixels from the paper towards the ink.
    for (int32_t y = changed->top; y <= changed->bottom; ++y) {
      for (int32_t x = changed->left; x <= changed->right; ++x) {
        const Colour c = image.view().PixelAt(x, y);
        EXPECT_TRUE(c.r >= kPaper.r && c.r <= kInk.r && c.b >= kPaper.b && c.b <= kInk.b);
      }
    }
  }
}

// Sizes switch back and forth every frame; a character first drawn after a switch back to a size
// is drawn at that size, as a painter that never switched draws it.
TEST(FreeTypePainter, GlyphsAreRenderedAtTheSizeInUse) {
  FreeTypePainter switching;
  switching.SetColour(kInk);
  for (const int32_t points : {8, 14, 8, 14}) {
    switching.SetFontSize(points);
    switching.DrawText(Paper(40, 30).view(), 0, 0, "1");
  }
  for (const int32_t points : {8, 14}) {
    SCOPED_TRACE(points);
    FreeTypePainter fresh;
    fresh.SetFontSize(points);
    fresh.SetColour(kInk);
    switching.SetFontSize(points);
    Image expected = Paper(60, 40);
    Image actual = Paper(60, 40);
    fresh.DrawText(expected.view(), 3, 2, "0W");
    switching.DrawText(actual.view(), 3, 2, "0W");
    EXPECT_TRUE(test::SamePixels(actual, expected));
  }
}

TEST(FreeTypePainter, TextIsClippedAtEveryEdge) {
  FreeTypePainter painter;
  painter.SetFontSize(14);
  painter.SetColour(kInk);
  struct Row {
    int32_t x, y;
    bool shows;
  } rows[] = {{-7, -9, true}, {35, 25, true}, {-3, 10, true}, {40, 0, false}, {0, 30, false}, {-400, 5, false},
              {0, -40, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.x << "," << r.y);
    Image image = Paper(40, 30);
    const auto reported = painter.DrawText(image.view(), r.x, r.y, "1010 Wg");
    const auto changed = Changed(image);
    EXPECT_EQ(changed.has_value(), r.shows);
    if (changed) {
      ASSERT_TRUE(reported);
      EXPECT_TRUE(Within(*changed, *reported));
      EXPECT_TRUE(Within(*reported, Rect{0, 0, 39, 29}));
    }
  }
}

// Each byte's glyph alone, drawn where its padded rows fit the target (blended densely) and again
// into a target ending at its last column, where they do not (blended pixel by pixel), on a paper
// whose every byte differs: both give the same pixels, in 24-bit targets and 32-bit ones of either order.
TEST(FreeTypePainter, DenseAndPerPixelBlendsAgreeInBothPixelSizes) {
  const auto paper = [] {
    Image image(120, 40);
    Random random(3);
    for (int32_t y = 0; y < image.height(); ++y) {
      for (int32_t x = 0; x < 3 * image.width(); ++x) image.view().Row(y)[x] = static_cast<uint8_t>(random(256));
    }
    return image;
  };
  FreeTypePainter painter;
  int compared = 0;
  for (const int32_t points : {8, 10, 12, 14}) {
    painter.SetFontSize(points);
    for (int byte = 0x21; byte <= 0xFF; ++byte) {
      SCOPED_TRACE(::testing::Message() << "byte " << byte << " at " << points << " points");
      painter.SetColour({static_cast<uint8_t>(byte), static_cast<uint8_t>(255 - byte), static_cast<uint8_t>(byte * 7)});
      const std::string text(1, static_cast<char>(byte));
      Image dense = paper();
      const auto box = painter.DrawText(dense.view(), 30, 5, text);
      if (!box) continue;
      Image per_pixel = paper();
      BitmapView cut = per_pixel.view();
      cut.width = box->right + 1;
      const auto cut_box = painter.DrawText(cut, 30, 5, text);
      ASSERT_TRUE(cut_box && *cut_box == *box);
      EXPECT_TRUE(test::SamePixels(per_pixel, dense));
      for (const auto& [format, whole] : {std::pair{PixelFormat::Bgrx32, true}, std::pair{PixelFormat::Bgrx32, false},
                                          std::pair{PixelFormat::Rgbx32, true}, std::pair{PixelFormat::Rgbx32, false}}) {
        Image wide(120, 40, format);
        Draw(paper().view(), wide.view(), 0, 0);
        BitmapView target = wide.view();
        if (!whole) target.width = box->right + 1;
        const auto wide_box = painter.DrawText(target, 30, 5, text);
        ASSERT_TRUE(wide_box && *wide_box == *box);
        EXPECT_TRUE(test::SamePixels(wide, dense)) << (whole ? "dense" : "per pixel");
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 4 * 150);
}

TEST(FreeTypePainter, EmptyTextAndBlanksChangeNothing) {
  FreeTypePainter painter;
  Image image = Paper(50, 20);
  EXPECT_FALSE(painter.DrawText(image.view(), 0, 0, ""));
  EXPECT_FALSE(painter.DrawText(image.view(), 0, 0, "   "));
  EXPECT_FALSE(Changed(image));
}

TEST(FreeTypePainter, MissingFontFileIsAnError) {
  EXPECT_THROW(FreeTypePainter{"/nonexistent/font.ttf"}, Error);
}

}  // namespace
}  // namespace calyx
