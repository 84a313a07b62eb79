// The pixel types: views of 24-bit pixels (blue, green, red) or of 32-bit ones in a screen's or a
// canvas's layout, rows top-down with a byte stride, and owning images of them (24-bit rows 4-byte
// aligned, a top-down DIB section's layout).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace calyx {

// Bgr24, Bgrx32 and Rgbx32 are drawn on; the others exist so that the pixel operations can refuse
// them. Bgrx32 is blue, green, red and a fourth byte of 0xFF, which every operation keeps: the
// layout of screens' XRGB and ARGB surfaces and of 32-bit DIB sections, opaque where alpha counts.
// Rgbx32 is red, green, blue and 0xFF: a web canvas's RGBA bytes, opaque.
enum class PixelFormat : uint8_t { Bgr24, Bgrx32, Rgbx32, Indexed8, Other };

// Bytes of one pixel of a format drawn on; 0 for the others.
constexpr int32_t PixelBytes(PixelFormat format) {
  return format == PixelFormat::Bgr24 ? 3 : format == PixelFormat::Bgrx32 || format == PixelFormat::Rgbx32 ? 4 : 0;
}

// The fourth byte of a 32-bit pixel, as the high byte of its little-endian word.
constexpr uint32_t kOpaqueFill = 0xFF000000u;

struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// Where red lies in a pixel of a format drawn on; blue lies at 2 minus that, green at 1.
constexpr int32_t RedOffset(PixelFormat format) { return format == PixelFormat::Rgbx32 ? 0 : 2; }

// A colour's bytes in the order a pixel of that format holds them, then the fourth byte's 0xFF.
constexpr std::array<uint8_t, 4> ColourBytes(PixelFormat format, Colour colour) {
  if (format == PixelFormat::Rgbx32) return {colour.r, colour.g, colour.b, 0xFF};
  return {colour.b, colour.g, colour.r, 0xFF};
}

struct BitmapView {
  uint8_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next
  PixelFormat format = PixelFormat::Bgr24;

  uint8_t* Row(int32_t y) const { return data + y * stride; }
  int32_t pixel_bytes() const { return PixelBytes(format); }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Caller keeps (x, y) inside.
  Colour PixelAt(int32_t x, int32_t y) const {
    const uint8_t* p = Row(y) + std::ptrdiff_t{pixel_bytes()} * x;
    const int32_t red = RedOffset(format);
    return {p[red], p[1], p[2 - red]};
  }
};

// Rows padded to a multiple of 4 bytes, as Windows lays out DIBs.
constexpr std::ptrdiff_t DibStride(int32_t width, PixelFormat format = PixelFormat::Bgr24) {
  return (static_cast<std::ptrdiff_t>(width) * PixelBytes(format) + 3) & ~std::ptrdiff_t{3};
}

class Image {
 public:
  Image() = default;
  // Black (Bgr24 zero-filled, 32-bit opaque); negative sizes throw std::invalid_argument, and only
  // the formats drawn on are held.
  Image(int32_t width, int32_t height, PixelFormat format = PixelFormat::Bgr24);
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;
  ~Image() = default;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  PixelFormat format() const { return format_; }
  std::ptrdiff_t stride() const { return DibStride(width_, format_); }
  BitmapView view() { return {pixels_.get(), width_, height_, stride(), format_}; }
  // Read-only use through the same view type; operations that take a source never write it.
  BitmapView view() const { return {pixels_.get(), width_, height_, stride(), format_}; }

 private:
  struct FreeBytes {
    void operator()(uint8_t* bytes) const;
  };
  std::size_t bytes() const { return static_cast<std::size_t>(stride()) * static_cast<std::size_t>(height_); }

  int32_t width_ = 0;
  int32_t height_ = 0;
  PixelFormat format_ = PixelFormat::Bgr24;
  // calloc'd: large 24-bit layers come as untouched zero pages, so that a buffer a first frame
  // overwrites anyway is not written (and faulted in) before; 32-bit ones get their fourth bytes.
  std::unique_ptr<uint8_t, FreeBytes> pixels_;
};

}  // namespace calyx
