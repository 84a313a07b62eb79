// The inner loops of every frame: integer interpolation, blending a rectangle towards a colour,
// copying with a key colour left out, filling, and whole-bitmap copies. None allocates or throws.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"

namespace calyx {

// Both corners included; the corners may come in any order where an operation says so.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The smallest rectangle holding both; both given with their corners in order.
inline Rect Enclose(const Rect& a, const Rect& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// a when a equals b (nothing divided), else a + (b − a) × c div d, truncated toward zero.
int32_t Interpolate(int32_t a, int32_t b, uint16_t c, uint16_t d);

// Moves the rectangle's pixels inside the bitmap by amount/255 towards the colour; corners in any order.
void BlendRect(BitmapView bitmap, Rect rect, Colour colour, uint8_t amount);

// Copies the source rectangle's pixels that differ from the key, (left, top) landing at (dx, dy).
void KeyedCopy(BitmapView source, BitmapView destination, Rect rect, int32_t dx, int32_t dy, Colour key);

// Fills the rectangle's pixels that lie inside the bitmap with the colour.
void FillRect(BitmapView bitmap, Rect rect, Colour colour);

// Copies the source onto the destination with its top-left at (x, y), clipped to the destination.
void Draw(BitmapView source, BitmapView destination, int32_t x, int32_t y);

}  // namespace calyx
