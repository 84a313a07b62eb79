// Clipping on entry keeps the copies below free of bounds checks.
#include "scene/dirty_rects.h"

#include <algorithm>
#include <utility>

#include "gfx/row_copy.h"

namespace calyx {

namespace {

// What starting the copy of one row costs, in bytes copied in the same time.
constexpr int64_t kRowCost = 96;

}  // namespace

int64_t DirtyRects::Cost(const Rect& r) const {
  return static_cast<int64_t>(r.bottom - r.top + 1) * ((r.right - r.left + 1) * int64_t{3} + kRowCost) + rect_cost_;
}

void DirtyRects::Reset(int32_t width, int32_t height, int64_t rect_cost) {
  width_ = width;
  height_ = height;
  rect_cost_ = rect_cost;
  rects_.clear();
  group_ends_.clear();
}

void DirtyRects::Add(Rect rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, width_ - 1);
  rect.bottom = std::min(rect.bottom, height_ - 1);
  if (rect.left > rect.right || rect.top > rect.bottom) return;
  if (!rects_.empty()) {
    Rect& last = rects_.back();
    const Rect both{std::min(last.left, rect.left), std::min(last.top, rect.top), std::max(last.right, rect.right),
                    std::max(last.bottom, rect.bottom)};
    if (Cost(both) <= Cost(last) + Cost(rect)) {
      last = both;
      return;
    }
  }
  rects_.push_back(rect);
}

void DirtyRects::Add(std::span<const Rect> rects) {
  for (const Rect& rect : rects) Add(rect);
}

void DirtyRects::AddInterleaved(const DirtyRects& a, const DirtyRects& b) {
  if (a.group_ends_.size() != b.group_ends_.size()) {
    Add(a.rects());
    Add(b.rects());
    return;
  }
  std::size_t a_begin = 0;
  std::size_t b_begin = 0;
  for (std::size_t g = 0; g < a.group_ends_.size(); ++g) {
    AddInProportion(std::span(a.rects_).subspan(a_begin, a.group_ends_[g] - a_begin),
                    std::span(b.rects_).subspan(b_begin, b.group_ends_[g] - b_begin));
    a_begin = a.group_ends_[g];
    b_begin = b.group_ends_[g];
  }
  AddInProportion(std::span(a.rects_).subspan(a_begin), std::span(b.rects_).subspan(b_begin));
}

void DirtyRects::AddInProportion(std::span<const Rect> a, std::span<const Rect> b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    // The next of a goes first while its share of a is not ahead of b's share of b.
    if (j == b.size() || (i < a.size() && (i + 1) * b.size() <= (j + 1) * a.size())) {
      Add(a[i++]);
    } else {
      Add(b[j++]);
    }
  }
}

void CopyRects(BitmapView source, BitmapView destination, std::span<const Rect> rects) {
  const int32_t pixel_bytes = source.pixel_bytes();
  for (const Rect& rect : rects) {
    const std::size_t bytes = static_cast<std::size_t>(rect.right - rect.left + 1) * static_cast<std::size_t>(pixel_bytes);
    const std::ptrdiff_t from = std::ptrdiff_t{pixel_bytes} * rect.left;
    for (int32_t y = rect.top; y <= rect.bottom; ++y) CopyRow(destination.Row(y) + from, source.Row(y) + from, bytes);
  }
}

}  // namespace calyx
