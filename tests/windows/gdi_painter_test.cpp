// The GDI painter against GDI itself: the same pixels as a transparent TextOut of the whole text, at
// every size the scene uses, clipped at every edge, and the reported box exactly that of the changes.
#include "gdi_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "dib_section.h"

namespace calyx::win32 {
namespace {

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 40;

void Fill(BitmapView view) {
  for (int32_t y = 0; y < view.height; ++y) {
    for (int32_t x = 0; x < view.width; ++x) {
      uint8_t* p = view.Row(y) + 3 * x;
      p[0] = static_cast<uint8_t>(x * 7 + y);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>((x ^ y) * 3);
    }
  }
}

struct Case {
  int32_t points;
  int32_t x;
  int32_t y;
  std::string text;
};

TEST(GdiPainter, DrawsWhatTextOutDrawsAndReportsTheChangedBox) {
  const Case cases[] = {
      {8, 0, 0, "0110100111001"},  {10, 4, 3, "Luggage space 402 litres"}, {12, 2, 5, "Wheelbase 2811 mm"},
      {14, 1, 1, "Qj|(%)W"},       {8, -5, -4, "0101"},                    {12, 150, 30, "clipped right"},
      {10, 3, 2, "\xC0\xE9\xFF ~"}, {8, 3, 2, ""},
  };
  const Colour colour{250, 120, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.points) + " points");
    GdiPainter painter;
    painter.SetFontSize(c.points);
    painter.SetColour(colour);
    EXPECT_EQ(painter.FontHeight(), MulDiv(c.points, 96, 72));

    Image background(kWidth, kHeight);
    Fill(background.view());
    Image drawn = background;
    const std::optional<Rect> box = painter.DrawText(drawn.view(), c.x, c.y, c.text);

    DibSection reference;
    ASSERT_TRUE(reference.Reserve(kWidth, kHeight));
    Fill(reference.view());
    HFONT font = GdiPainter::MakeFont(c.points);
    SelectObject(reference.dc(), font);
    SetBkMode(reference.dc(), TRANSPARENT);
    SetTextColor(reference.dc(), RGB(colour.r, colour.g, colour.b));
    TextOutA(reference.dc(), c.x, c.y, c.text.data(), static_cast<int>(c.text.size()));
    GdiFlush();
    DeleteObject(font);

    Rect changed{kWidth, kHeight, -1, -1};
    int32_t differing = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        differing += drawn.view().PixelAt(x, y) != reference.view().PixelAt(x, y);
        if (drawn.view().PixelAt(x, y) == background.view().PixelAt(x, y)) continue;
        changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x),
                   std::max(changed.bottom, y)};
      }
    }
    EXPECT_EQ(differing, 0);
    if (changed.right < 0) {
      EXPECT_FALSE(box.has_value());
    } else {
      ASSERT_TRUE(box.has_value());
      EXPECT_EQ(std::tie(box->left, box->top, box->right, box->bottom),
                std::tie(changed.left, changed.top, changed.right, changed.bottom));
    }
  }
}

}  // namespace
}  // namespace calyx::win32
