// The 32-bit screen surface of the saver's frames.
#include "screen_surface.h"

#include "gfx/pixel_ops.h"
#include "scene/dirty_rects.h"

namespace calyx::win32 {

std::optional<BitmapView> ScreenSurface::Pixels(int32_t width, int32_t height) {
  if (!section_.Reserve(width, height)) return std::nullopt;
  // GDI may still read the section from an earlier blit; it must be done before the pixels change.
  GdiFlush();
  BitmapView pixels = section_.view();
  pixels.width = width;
  pixels.height = height;
  return pixels;
}

void ScreenSurface::Blit(HDC dc, std::span<const Rect> rects) const {
  for (const Rect& r : rects) {
    const Box part = BoxOf(r);
    BitBlt(dc, part.left, part.top, part.width, part.height, section_.dc(), part.left, part.top, SRCCOPY);
  }
}

bool ScreenSurface::Show(HDC dc, BitmapView frame, std::span<const Rect> rects) {
  if (rects.empty()) return true;
  const std::optional<BitmapView> pixels = Pixels(frame.width, frame.height);
  if (!pixels) return false;
  if (frame.format == PixelFormat::Bgrx32) {
    CopyRects(frame, *pixels, rects);
  } else {
    for (const Rect& r : rects) {
      const Box part = BoxOf(r);
      for (int32_t y = part.top; y < part.bottom(); ++y) {
        WidenRow(pixels->Row(y) + 4 * part.left, frame.Row(y) + 3 * part.left,
                 static_cast<std::size_t>(part.width), 0);
      }
    }
  }
  Blit(dc, rects);
  return true;
}

bool ScreenSurface::ShowAll(HDC dc, BitmapView frame) {
  const Rect whole{0, 0, frame.width - 1, frame.height - 1};
  return Show(dc, frame, std::span(&whole, 1));
}

}  // namespace calyx::win32
