// Rectangles of pixels in two conventions, converted only by RectOf and BoxOf: Rect with both corners
// included (the painters and the scene's dirty rectangles), Box a place and a size (windows, screens,
// controls, window shapes), and Size for a size alone.
#pragma once

#include <cstdint>

namespace calyx {

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The corners may come in any order where an operation says so.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Box {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The first column and the first row past the box.
  constexpr int32_t right() const { return left + width; }
  constexpr int32_t bottom() const { return top + height; }
  constexpr bool Contains(int32_t x, int32_t y) const { return x >= left && y >= top && x < right() && y < bottom(); }
  friend bool operator==(const Box&, const Box&) = default;
};

// The same pixels in the other convention. Only for a box that holds a pixel: the painters take a
// rectangle's corners in any order, so an empty box's would cover a column or a row.
constexpr Rect RectOf(const Box& box) { return {box.left, box.top, box.right() - 1, box.bottom() - 1}; }
// Corners in order.
constexpr Box BoxOf(const Rect& rect) { return {rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1}; }

// The smallest rectangle holding both; both given with their corners in order.
inline Rect Enclose(const Rect& a, const Rect& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The pixels both hold, corners in order; right < left or bottom < top where they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

}  // namespace calyx
