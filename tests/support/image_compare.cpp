// Rows are compared whole first, so equal pictures cost one memcmp per row.
#include "support/image_compare.h"

#include <cstring>

namespace calyx::test {

namespace {

// A 32-bit pixel whose fourth byte is not 0xFF differs from every picture.
bool Opaque(BitmapView v, int32_t x, int32_t y) {
  return v.pixel_bytes() != 4 || v.Row(y)[4 * std::ptrdiff_t{x} + 3] == 0xFF;
}

}  // namespace

std::string FirstDifference(BitmapView a, BitmapView b) {
  const bool same_layout = a.format == b.format && a.format == PixelFormat::Bgr24;
  for (int32_t y = 0; y < a.height; ++y) {
    if (same_layout && std::memcmp(a.Row(y), b.Row(y), static_cast<std::size_t>(a.width) * 3) == 0) continue;
    for (int32_t x = 0; x < a.width; ++x) {
      if (a.PixelAt(x, y) != b.PixelAt(x, y) || !Opaque(a, x, y) || !Opaque(b, x, y)) {
        return std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return {};
}

std::string FirstDifference(const Image& a, const Image& b) { return FirstDifference(a.view(), b.view()); }

::testing::AssertionResult SamePixels(BitmapView a, BitmapView b) {
  if (a.width != b.width || a.height != b.height) {
    return ::testing::AssertionFailure() << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
  }
  const std::string at = FirstDifference(a, b);
  if (!at.empty()) return ::testing::AssertionFailure() << "first difference at " << at;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixels(const Image& a, const Image& b) { return SamePixels(a.view(), b.view()); }

}  // namespace calyx::test
