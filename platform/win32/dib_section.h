// A top-down 24-bit DIB section selected into its own memory DC: the core's BitmapView over memory
// that GDI can draw on and blit from.
#pragma once

#include <windows.h>

#include <cstdint>

#include "gfx/bitmap.h"

namespace calyx::win32 {

class DibSection {
 public:
  DibSection() = default;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  ~DibSection();

  // Makes it at least width × height (contents undefined after a change); false when GDI refuses.
  bool Reserve(int32_t width, int32_t height);

  HDC dc() const { return dc_; }
  BitmapView view() const { return {bits_, width_, height_, DibStride(width_), PixelFormat::Bgr24}; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  uint8_t* bits_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// The BITMAPINFO of a top-down 24-bit picture in the core's layout, for StretchDIBits.
BITMAPINFO TopDownInfo(int32_t width, int32_t height);

// Shows a part of a picture 1:1 on a device context: source box (x, y, width, height) to the same place.
void ShowPart(HDC dc, BitmapView picture, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace calyx::win32
