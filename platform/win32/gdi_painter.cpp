// GdiPainter: the text's box is taken from GDI's extent, widened by a margin for glyphs that reach
// past their advance, and only the pixels that TextOut changed count as drawn.
#include "gdi_painter.h"

#include <algorithm>
#include <cstring>

namespace calyx::win32 {

namespace {

constexpr char kFaceName[] = "MS Sans Serif";

}  // namespace

GdiPainter::~GdiPainter() {
  if (font_ != nullptr) DeleteObject(font_);
}

void GdiPainter::SetFontSize(int32_t points) {
  if (font_ != nullptr && points == points_) return;
  height_ = MulDiv(points, 96, 72);
  HFONT font = CreateFontA(-height_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFaceName);
  if (font == nullptr) return;
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  points_ = points;
}

void GdiPainter::SetColour(Colour colour) { colour_ = colour; }

std::optional<Rect> GdiPainter::DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) {
  if (text.empty() || font_ == nullptr || !scratch_.Reserve(1, 1)) return std::nullopt;
  HDC dc = scratch_.dc();
  SelectObject(dc, font_);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
  const int32_t margin = height_;
  const int32_t left = std::max(x - margin, 0);
  const int32_t top = std::max(y, 0);
  const int32_t right = std::min<int32_t>(x + extent.cx + margin, target.width);
  const int32_t bottom = std::min<int32_t>(y + extent.cy, target.height);
  if (left >= right || top >= bottom) return std::nullopt;
  const int32_t width = right - left;
  const int32_t height = bottom - top;
  if (!scratch_.Reserve(width, height)) return std::nullopt;
  dc = scratch_.dc();
  SelectObject(dc, font_);

  const BitmapView box = scratch_.view();
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int32_t row = 0; row < height; ++row) {
    std::memcpy(box.Row(row), target.Row(top + row) + 3 * left, rowBytes);
  }
  GdiFlush();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(colour_.r, colour_.g, colour_.b));
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutA(dc, x - left, y - top, text.data(), static_cast<int>(text.size()));
  GdiFlush();

  Rect changed{width, height, -1, -1};
  for (int32_t row = 0; row < height; ++row) {
    uint8_t* to = target.Row(top + row) + 3 * left;
    const uint8_t* from = box.Row(row);
    if (std::memcmp(to, from, rowBytes) == 0) continue;
    size_t first = 0;
    while (to[first] == from[first]) ++first;
    size_t last = rowBytes - 1;
    while (to[last] == from[last]) --last;
    changed.left = std::min<int32_t>(changed.left, static_cast<int32_t>(first / 3));
    changed.right = std::max<int32_t>(changed.right, static_cast<int32_t>(last / 3));
    changed.top = std::min(changed.top, row);
    changed.bottom = row;
    std::memcpy(to, from, rowBytes);
  }
  if (changed.bottom < 0) return std::nullopt;
  return Rect{left + changed.left, top + changed.top, left + changed.right, top + changed.bottom};
}

}  // namespace calyx::win32
