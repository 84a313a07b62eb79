// The 32-bit screen surface of the saver's frames.
#include "screen_surface.h"

#include "gfx/pixel_ops.h"

namespace calyx::win32 {

bool ScreenSurface::Show(HDC dc, BitmapView frame, std::span<const Rect> rects) {
  if (rects.empty()) return true;
  if (!section_.Reserve(frame.width, frame.height)) return false;
  // GDI may still read the section from an earlier blit; it must be done before the pixels change.
  GdiFlush();
  const auto row_words = static_cast<std::size_t>(section_.width());
  for (const Rect& r : rects) {
    const Box part = BoxOf(r);
    for (int32_t y = part.top; y < part.bottom(); ++y) {
      WidenRow(section_.words() + y * row_words + part.left, frame.Row(y) + 3 * part.left,
               static_cast<std::size_t>(part.width), 0);
    }
  }
  for (const Rect& r : rects) {
    const Box part = BoxOf(r);
    BitBlt(dc, part.left, part.top, part.width, part.height, section_.dc(), part.left, part.top, SRCCOPY);
  }
  return true;
}

bool ScreenSurface::ShowAll(HDC dc, BitmapView frame) {
  const Rect whole{0, 0, frame.width - 1, frame.height - 1};
  return Show(dc, frame, std::span(&whole, 1));
}

}  // namespace calyx::win32
