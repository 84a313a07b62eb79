// The 32-bit screen surface of the saver's frames.
#include "screen_surface.h"

#include "gfx/pixel_ops.h"

namespace calyx::win32 {

ScreenSurface::~ScreenSurface() {
  if (dc_ != nullptr) {
    SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

bool ScreenSurface::Reserve(int32_t width, int32_t height) {
  if (bits_ != nullptr && width == width_ && height == height_) return true;
  if (dc_ == nullptr) {
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr) return false;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top, as the core keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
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
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

bool ScreenSurface::Show(HDC dc, BitmapView frame, std::span<const Rect> rects) {
  if (rects.empty()) return true;
  if (!Reserve(frame.width, frame.height)) return false;
  // GDI may still read the section from an earlier blit; it must be done before the pixels change.
  GdiFlush();
  for (const Rect& r : rects) {
    const Box part = BoxOf(r);
    for (int32_t y = part.top; y < part.bottom(); ++y) {
      WidenRow(bits_ + static_cast<std::size_t>(y) * width_ + part.left, frame.Row(y) + 3 * part.left,
               static_cast<std::size_t>(part.width), 0);
    }
  }
  for (const Rect& r : rects) {
    const Box part = BoxOf(r);
    BitBlt(dc, part.left, part.top, part.width, part.height, dc_, part.left, part.top, SRCCOPY);
  }
  return true;
}

bool ScreenSurface::ShowAll(HDC dc, BitmapView frame) {
  const Rect whole{0, 0, frame.width - 1, frame.height - 1};
  return Show(dc, frame, std::span(&whole, 1));
}

}  // namespace calyx::win32
