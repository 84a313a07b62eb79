// The one pixel type: a view of 24-bit pixels (blue, green, red), rows top-down with a byte stride,
// and an owning image of the same layout with 4-byte-aligned rows (a top-down DIB section's layout).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace calyx {

// Only Bgr24 is drawn on; the others exist so that the pixel operations can refuse them.
enum class PixelFormat : uint8_t { Bgr24, Indexed8, Other };

struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct BitmapView {
  uint8_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next
  PixelFormat format = PixelFormat::Bgr24;

  uint8_t* Row(int32_t y) const { return data + y * stride; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Caller keeps (x, y) inside.
  Colour PixelAt(int32_t x, int32_t y) const {
    const uint8_t* p = Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
  }
};

// Rows padded to a multiple of 4 bytes, as Windows lays out 24-bit DIBs.
constexpr std::ptrdiff_t DibStride(int32_t width) { return (static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3}; }

class Image {
 public:
  Image() = default;
  Image(int32_t width, int32_t height);  // zero-filled; negative sizes throw std::invalid_argument
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;
  ~Image() = default;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  std::ptrdiff_t stride() const { return DibStride(width_); }
  BitmapView view() { return {pixels_.get(), width_, height_, stride(), PixelFormat::Bgr24}; }
  // Read-only use through the same view type; operations that take a source never write it.
  BitmapView view() const { return {pixels_.get(), width_, height_, stride(), PixelFormat::Bgr24}; }

 private:
  struct FreeBytes {
    void operator()(uint8_t* bytes) const;
  };
  std::size_t bytes() const { return static_cast<std::size_t>(stride()) * static_cast<std::size_t>(height_); }

  int32_t width_ = 0;
  int32_t height_ = 0;
  // calloc'd: large layers come as untouched zero pages, so a scene's start-up does not write
  // (and fault in) three full-screen buffers that its first frame overwrites anyway.
  std::unique_ptr<uint8_t, FreeBytes> pixels_;
};

}  // namespace calyx
