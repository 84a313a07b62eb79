// Fuzzes window shapes: small masks whose pixels are the key or near it, in rows with padding; the
// rectangles must cover exactly the pixels that differ from the key, once each, in banded order.
#include "gfx/region.h"

#include <vector>

#include "fuzz_check.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const int32_t width = 1 + data[0] % 40;
  const int32_t height = 1 + data[1] % 40;
  const Colour key{data[2], data[3], data[4]};
  const uint8_t padding = data[5];
  data += 6;
  size -= 6;

  // Each pixel from one input byte: the key itself, or the key with one channel changed.
  const std::ptrdiff_t stride = 3 * width + 5;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, padding);
  std::vector<bool> differs(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      const uint8_t b = size == 0 ? 0 : data[i % size];
      uint8_t bgr[3] = {key.b, key.g, key.r};
      if (b % 4 != 0) bgr[b % 4 - 1] ^= static_cast<uint8_t>(b >> 2 | 1);
      std::copy(bgr, bgr + 3, &pixels[static_cast<size_t>(y * stride + 3 * x)]);
      differs[i] = b % 4 != 0;
    }
  }

  const std::vector<Box> rects = RegionFromBitmap({pixels.data(), width, height, stride}, key);
  std::vector<int> covered(differs.size());
  for (size_t r = 0; r < rects.size(); ++r) {
    const Box& a = rects[r];
    Require(a.left >= 0 && a.top >= 0 && a.width > 0 && a.height > 0 && a.right() <= width && a.bottom() <= height,
            "a rectangle is non-empty and inside the mask");
    if (r > 0) {
      const Box& p = rects[r - 1];
      const bool sameBand = p.top == a.top;
      Require(sameBand ? p.bottom() == a.bottom() && p.right() < a.left : p.bottom() <= a.top,
              "rectangles come in y-x banded order, apart within a band");
    }
    for (int32_t y = a.top; y < a.bottom(); ++y) {
      for (int32_t x = a.left; x < a.right(); ++x) ++covered[static_cast<size_t>(y) * width + x];
    }
  }
  for (size_t i = 0; i < differs.size(); ++i) {
    Require(covered[i] == (differs[i] ? 1 : 0), "exactly the differing pixels are covered, once");
  }
  return 0;
}
