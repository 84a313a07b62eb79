// The rectangles of a frame that differ from the background, so that a frame restores and presents
// only what changed instead of copying the whole scene three times.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/rect.h"
#include "gfx/bitmap.h"

namespace calyx {

class DirtyRects {
 public:
  // Rectangles are kept inside a scene of this size; clears the list. rect_cost: what handling one
  // more rectangle costs, in bytes copied in the same time (0 for copies within the scene).
  void Reset(int32_t width, int32_t height, int64_t rect_cost = 0);
  // Corners in any order; the part outside the scene is dropped, an empty remainder is ignored.
  // A rectangle is merged into the one added before it when copying their bounding box is
  // cheaper than copying both: each row copied costs a call besides its bytes, and neighbours
  // (bars side by side, data lines one under the other) come one after the other.
  void Add(Rect rect);
  void Add(std::span<const Rect> rects);
  // Closes a group: the rectangles of one pass of a frame.
  void EndGroup() { group_ends_.push_back(rects_.size()); }
  // Adds the rectangles of two lists group by group, interleaved in proportion, so that those of
  // the same pass and place in two frames come one after the other and can merge. Lists whose
  // groups do not correspond are added one after the other.
  void AddInterleaved(const DirtyRects& a, const DirtyRects& b);
  void Clear() {
    rects_.clear();
    group_ends_.clear();
  }
  std::span<const Rect> rects() const { return rects_; }

 private:
  void AddInProportion(std::span<const Rect> a, std::span<const Rect> b);
  int64_t Cost(const Rect& r) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  int64_t rect_cost_ = 0;
  std::vector<Rect> rects_;
  std::vector<std::size_t> group_ends_;
};

// Copies the rectangles (inside both views, which have the same size and format) from source to
// destination.
void CopyRects(BitmapView source, BitmapView destination, std::span<const Rect> rects);

}  // namespace calyx
