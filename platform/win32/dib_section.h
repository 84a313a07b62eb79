// A top-down DIB section selected into its own memory DC: 24-bit, the core's BitmapView over memory
// that GDI can draw on and blit from, or 32-bit in the display's own layout.
#pragma once

#include <windows.h>

#include <cstdint>

#include "gfx/bitmap.h"

namespace calyx::win32 {

class DibSection {
 public:
  explicit DibSection(WORD bitsPerPixel = 24) : bits_per_pixel_(bitsPerPixel) {}
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  ~DibSection();

  // Makes it at least width × height (contents undefined after a change); false when GDI refuses.
  bool Reserve(int32_t width, int32_t height);

  HDC dc() const { return dc_; }
  // The section's pixels: 24-bit, or 32-bit in the display's layout.
  BitmapView view() const {
    const PixelFormat format = bits_per_pixel_ == 32 ? PixelFormat::Bgrx32 : PixelFormat::Bgr24;
    return {bits_, width_, height_, DibStride(width_, format), format};
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  uint8_t* bits_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  WORD bits_per_pixel_;
};

// The BITMAPINFO of a top-down picture, 24-bit in the core's layout unless told, for StretchDIBits.
BITMAPINFO TopDownInfo(int32_t width, int32_t height, WORD bitsPerPixel = 24);

// Shows a part of a picture (24-bit or 32-bit) 1:1 on a device context: source box (x, y, width,
// height) to the same place.
void ShowPart(HDC dc, BitmapView picture, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace calyx::win32
