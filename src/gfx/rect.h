// Rectangles of pixels, both corners included, for the painters and the dirty-rectangle lists.
#pragma once

#include <cstdint>

namespace calyx {

// The corners may come in any order where an operation says so.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding both; both given with their corners in order.
inline Rect Enclose(const Rect& a, const Rect& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace calyx
