// Test bitmaps: a view over a buffer whose rows carry sentinel padding, so that a write outside
// the pixels shows, plus deterministic pixel patterns and whole-bitmap comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/bitmap.h"

namespace calyx::test {

class Canvas {
 public:
  static constexpr uint8_t kSentinel = 0xA5;
  static constexpr std::ptrdiff_t kPadding = 5;  // deliberately not a multiple of 3 or 4

  Canvas(int32_t width, int32_t height, uint32_t seed = 1)
      : width_(width), height_(height), stride_(3 * width + kPadding),
        bytes_(static_cast<std::size_t>(stride_ * height), kSentinel) {
    uint32_t state = seed;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < 3 * width; ++x) {
        state = state * 1103515245u + 12345u;
        Row(y)[x] = static_cast<uint8_t>(state >> 23);
      }
    }
  }

  BitmapView view(PixelFormat format = PixelFormat::Bgr24) {
    return {bytes_.data(), width_, height_, stride_, format};
  }
  uint8_t* Row(int32_t y) { return bytes_.data() + y * stride_; }
  Colour At(int32_t x, int32_t y) { return view().PixelAt(x, y); }
  void Set(int32_t x, int32_t y, Colour c) {
    uint8_t* p = Row(y) + 3 * x;
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
  void Fill(Colour c) {
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) Set(x, y, c);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  int32_t width_, height_;
  std::ptrdiff_t stride_;
  std::vector<uint8_t> bytes_;
};

// Same bytes, padding included, so that both stray writes and wrong pixels fail.
inline ::testing::AssertionResult SameBytes(const Canvas& actual, const Canvas& expected) {
  const auto& a = actual.bytes();
  const auto& e = expected.bytes();
  if (a.size() != e.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != e[i]) {
      return ::testing::AssertionFailure() << "first difference at byte " << i << ": " << int{a[i]} << " instead of "
                                           << int{e[i]};
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace calyx::test
