// The saver's frames on the screen: a 32-bit DIB section in the display's own pixel layout, into
// which the changed rectangles are widened once, and blitted from there. GDI then copies pixels
// instead of converting each 24-bit rectangle it is handed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "gfx/bitmap.h"
#include "base/rect.h"

namespace calyx::win32 {

class ScreenSurface {
 public:
  ScreenSurface() = default;
  ScreenSurface(const ScreenSurface&) = delete;
  ScreenSurface& operator=(const ScreenSurface&) = delete;
  ~ScreenSurface();

  // Shows those rectangles of the frame (corners included, inside it) at the same place on dc.
  // False when GDI refuses the section; nothing is shown then.
  bool Show(HDC dc, BitmapView frame, std::span<const Rect> rects);
  // Shows the whole frame.
  bool ShowAll(HDC dc, BitmapView frame);

 private:
  bool Reserve(int32_t width, int32_t height);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  uint32_t* bits_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace calyx::win32
