// The owning image: a buffer in the DIB layout of its format, black to start with.
#include "gfx/bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace calyx {

Image::Image(int32_t width, int32_t height, PixelFormat format) : format_(format) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("image size must not be negative");
  }
  if (PixelBytes(format) == 0) throw std::invalid_argument("images hold 24-bit or 32-bit pixels");
  // The stride and the byte count must fit the address space, also in the 32-bit build.
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
  const uint64_t row_bytes = (static_cast<uint64_t>(width) * static_cast<uint64_t>(PixelBytes(format)) + 3) & ~uint64_t{3};
  if (row_bytes > kLimit || (height != 0 && row_bytes > kLimit / static_cast<uint64_t>(height))) {
    throw std::length_error("image too large");
  }
  width_ = width;
  height_ = height;
  if (bytes() != 0) {
    pixels_.reset(static_cast<uint8_t*>(std::calloc(bytes(), 1)));
    if (!pixels_) throw std::bad_alloc();
    if (PixelBytes(format) == 4) {
      for (std::size_t i = 3; i < bytes(); i += 4) pixels_.get()[i] = 0xFF;
    }
  }
}

Image::Image(const Image& other) : Image(other.width_, other.height_, other.format_) {
  if (bytes() != 0) std::memcpy(pixels_.get(), other.pixels_.get(), bytes());
}

Image& Image::operator=(const Image& other) {
  if (this != &other) *this = Image(other);
  return *this;
}

void Image::FreeBytes::operator()(uint8_t* bytes) const { std::free(bytes); }

}  // namespace calyx
