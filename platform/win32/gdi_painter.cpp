// GdiPainter: characters rendered by TextOut white on black with room around them for parts that
// reach past their cell, and the set pixels kept as row runs.
#include "gdi_painter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace calyx::win32 {

namespace {

constexpr char kFaceName[] = "MS Sans Serif";

}  // namespace

GdiPainter::GdiPainter() = default;

GdiPainter::~GdiPainter() {
  for (auto& [points, face] : faces_) {
    if (face->font != nullptr) DeleteObject(face->font);
  }
}

HFONT GdiPainter::MakeFont(int32_t points) {
  return CreateFontA(-PointsToPixels(points), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                     kFaceName);
}

void GdiPainter::SetFontSize(int32_t points) {
  height_ = PointsToPixels(points);
  std::unique_ptr<Face>& face = faces_[points];
  if (!face) {
    face = std::make_unique<Face>();
    face->font = MakeFont(points);
  }
  face_ = face.get();
}

const GdiPainter::Glyph& GdiPainter::GlyphOf(Face& face, uint8_t c) {
  Glyph& glyph = face.glyphs[c];
  if (glyph.ready || face.font == nullptr) return glyph;
  glyph.ready = true;
  const char text = static_cast<char>(c);
  const int32_t margin = height_;
  if (!scratch_.Reserve(1, 1)) return glyph;
  SelectObject(scratch_.dc(), face.font);
  SIZE cell{};
  GetTextExtentPoint32A(scratch_.dc(), &text, 1, &cell);
  const int32_t width = cell.cx + 2 * margin;
  const int32_t height = cell.cy + 2 * margin;
  if (!scratch_.Reserve(width, height)) return glyph;
  HDC dc = scratch_.dc();
  SelectObject(dc, face.font);
  glyph.advance = cell.cx;

  const BitmapView box = scratch_.view();
  for (int32_t row = 0; row < height; ++row) std::memset(box.Row(row), 0, static_cast<size_t>(width) * 3);
  GdiFlush();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutA(dc, margin, margin, &text, 1);
  GdiFlush();
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* pixels = box.Row(row);
    for (int32_t x = 0; x < width;) {
      if (pixels[3 * x] == 0) {
        ++x;
        continue;
      }
      const int32_t first = x;
      while (x < width && pixels[3 * x] != 0) ++x;
      glyph.runs.push_back({row - margin, first - margin, x - 1 - margin});
    }
  }
  return glyph;
}

std::optional<Rect> GdiPainter::DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) {
  const int32_t pixel_bytes = target.pixel_bytes();
  if (face_ == nullptr || pixel_bytes == 0) return std::nullopt;
  const std::array<uint8_t, 4> colour = ColourBytes(target.format, colour_);
  Rect changed{target.width, target.height, -1, -1};
  int32_t pen = x;
  for (const char c : text) {
    const Glyph& glyph = GlyphOf(*face_, static_cast<uint8_t>(c));
    for (const Run& run : glyph.runs) {
      const int32_t row = y + run.row;
      if (row < 0 || row >= target.height) continue;
      const int32_t first = std::max(pen + run.first, 0);
      const int32_t last = std::min(pen + run.last, target.width - 1);
      uint8_t* p = target.Row(row) + pixel_bytes * static_cast<std::ptrdiff_t>(first);
      for (int32_t px = first; px <= last; ++px, p += pixel_bytes) {
        if (p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2]) continue;
        p[0] = colour[0];
        p[1] = colour[1];
        p[2] = colour[2];
        changed.left = std::min(changed.left, px);
        changed.right = std::max(changed.right, px);
        changed.top = std::min(changed.top, row);
        changed.bottom = std::max(changed.bottom, row);
      }
    }
    pen += glyph.advance;
  }
  if (changed.right < 0) return std::nullopt;
  return changed;
}

}  // namespace calyx::win32
