// The DIB section and the blit of a core picture.
#include "dib_section.h"

namespace calyx::win32 {

BITMAPINFO TopDownInfo(int32_t width, int32_t height, WORD bitsPerPixel) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top, as the core keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

DibSection::~DibSection() {
  if (dc_ != nullptr) {
    SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

bool DibSection::Reserve(int32_t width, int32_t height) {
  if (bits_ != nullptr && width <= width_ && height <= height_) return true;
  if (dc_ == nullptr) {
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr) return false;
  }
  const BITMAPINFO info = TopDownInfo(width, height, bits_per_pixel_);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return false;
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (bitmap_ != nullptr) {
    DeleteObject(bitmap_);
  } else {
    original_ = previous;
  }
  bitmap_ = bitmap;
  bits_ = static_cast<uint8_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void ShowPart(HDC dc, BitmapView picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  const BITMAPINFO info = TopDownInfo(picture.width, picture.height, static_cast<WORD>(8 * picture.pixel_bytes()));
  // StretchDIBits counts the source's y from the bottom row even for a top-down picture.
  StretchDIBits(dc, x, y, width, height, x, picture.height - y - height, width, height, picture.data, &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace calyx::win32
