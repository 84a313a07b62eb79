// The saver's frames on the screen: a 32-bit DIB section in the display's own pixel layout, into
// which the changed rectangles are widened once, and blitted from there. GDI then copies pixels
// instead of converting each 24-bit rectangle it is handed.
#pragma once

#include <windows.h>

#include <span>

#include "base/rect.h"
#include "dib_section.h"
#include "gfx/bitmap.h"

namespace calyx::win32 {

class ScreenSurface {
 public:
  // Shows those rectangles of the frame (corners included, inside it) at the same place on dc.
  // False when GDI refuses the section; nothing is shown then.
  bool Show(HDC dc, BitmapView frame, std::span<const Rect> rects);
  // Shows the whole frame.
  bool ShowAll(HDC dc, BitmapView frame);

 private:
  DibSection section_{32};
};

}  // namespace calyx::win32
