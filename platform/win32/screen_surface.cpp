// The 32-bit screen surface of the saver's frames.
#include "screen_surface.h"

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

}  // namespace calyx::win32
