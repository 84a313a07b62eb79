// The inner loops of every frame: blending a rectangle towards a colour, copying with a key colour
// left out, filling, whole-bitmap copies, and widening rows to 32-bit pixels for a screen. None
// allocates or throws.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/rect.h"
#include "gfx/bitmap.h"

namespace calyx {

// Moves the rectangle's pixels inside the bitmap by amount/255 towards the colour; corners in any order.
void BlendRect(BitmapView bitmap, Rect rect, Colour colour, uint8_t amount);

// Copies the source rectangle's pixels that differ from the key, (left, top) landing at (dx, dy);
// both views of one format.
void KeyedCopy(BitmapView source, BitmapView destination, Rect rect, int32_t dx, int32_t dy, Colour key);

// Fills the rectangle's pixels that lie inside the bitmap with the colour.
void FillRect(BitmapView bitmap, Rect rect, Colour colour);

// Copies the source onto the destination with its top-left at (x, y), clipped to the destination;
// either may be in any format drawn on.
void Draw(BitmapView source, BitmapView destination, int32_t x, int32_t y);

// Widens `pixels` BGR pixels into 32-bit ones holding blue in bits 0-7, green in 8-15, red in
// 16-23 and `fill` in the bits above (XRGB8888 and ARGB8888 in the machine's byte order), four
// bytes each from `to`, which need not be aligned.
void WidenRow(uint8_t* to, const uint8_t* from, std::size_t pixels, uint32_t fill);

// The other way: the low three bytes of each 32-bit pixel, as BGR.
void NarrowRow(uint8_t* to, const uint8_t* from, std::size_t pixels);

}  // namespace calyx
