// The saver's frames on the screen: a 32-bit DIB section in the display's own pixel layout, which
// the scene draws onto, blitted from there. GDI then copies pixels instead of converting each
// 24-bit rectangle it is handed.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

#include "base/rect.h"
#include "dib_section.h"
#include "gfx/bitmap.h"

namespace calyx::win32 {

class ScreenSurface {
 public:
  // The section's pixels for a frame of that size, to draw onto; none when GDI refuses the section.
  // Good until the next call; they keep what was drawn there.
  std::optional<BitmapView> Pixels(int32_t width, int32_t height);
  // Shows those rectangles (corners included) of what the section holds at the same place on dc.
  void Blit(HDC dc, std::span<const Rect> rects) const;

 private:
  DibSection section_{32};
};

}  // namespace calyx::win32
