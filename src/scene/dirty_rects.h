// The rectangles of a frame that differ from the background, so that a frame restores and presents
// only what changed instead of copying the whole scene three times.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/pixel_ops.h"

namespace calyx {

class DirtyRects {
 public:
  // Rectangles are kept inside a scene of this size; clears the list.
  void Reset(int32_t width, int32_t height);
  // Corners in any order; the part outside the scene is dropped, an empty remainder is ignored.
  // A rectangle is merged into the one added before it when copying their bounding box is
  // cheaper than copying both: each row copied costs a call besides its bytes, and neighbours
  // (bars side by side, data lines one under the other) come one after the other.
  void Add(Rect rect);
  void Add(std::span<const Rect> rects);
  void Clear() { rects_.clear(); }
  std::span<const Rect> rects() const { return rects_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Rect> rects_;
};

// Copies the rectangles (inside both views, which have the same size) from source to destination.
void CopyRects(BitmapView source, BitmapView destination, std::span<const Rect> rects);

}  // namespace calyx
