// The stored rows of a bar are contiguous, so bringing a bar up reads memory in order.
#include "scene/bar_glaze.h"

#include <algorithm>

#include "gfx/pixel_ops.h"
#include "gfx/row_copy.h"
#include "scene/bars.h"

namespace calyx {

BarGlaze::BarGlaze(BitmapView back, const SceneLayout& layout) : back_(back), base_(layout.BarBaseY) {
  x0_.fill(1);
  x1_.fill(0);
  top_ = std::max(0, layout.BarBaseY + FurthestBarRise(layout));
  bottom_ = std::min(layout.BarBaseY, back.height - 1);
  if (top_ > bottom_) return;
  const int32_t rows = bottom_ - top_ + 1;
  pixels_ = Image(kBarWidth, rows * (layout.BarCount + 1), back.format);
  bool any = false;
  for (int i = 0; i <= layout.BarCount; ++i) {
    if (!BarVisited(layout, i) || BarAmount(i, layout.BarCount) == 0) continue;
    const Rect bar = BarRect(layout, i, top_ - layout.BarBaseY);
    left_[i] = bar.left;
    x0_[i] = std::max(bar.left, 0);
    x1_[i] = std::min(bar.right, back.width - 1);
    if (x0_[i] > x1_[i]) continue;
    const Rect columns{x0_[i], top_, x1_[i], base_ - 1};
    reach_ = any ? Enclose(reach_, columns) : columns;
    any = true;
  }
  if (!any) return;
  // The background is read row by row, in the order it lies in memory.
  const BitmapView own = pixels_.view();
  for (int32_t r = 0; r < rows; ++r) {
    const uint8_t* from = back.Row(top_ + r);
    for (int i = 0; i <= layout.BarCount; ++i) {
      if (x0_[i] > x1_[i]) continue;
      CopyRow(Stored(i, top_ + r), from + Offset(x0_[i]), Bytes(i));
    }
  }
  for (int i = 0; i <= layout.BarCount; ++i) {
    if (x0_[i] > x1_[i]) continue;
    BitmapView bar = own;
    bar.data = own.Row(i * rows);
    bar.height = rows;
    BlendRect(bar, {x0_[i] - left_[i], 0, x1_[i] - left_[i], rows - 1}, BarRiseColour(i, layout.BarCount),
              BarAmount(i, layout.BarCount));
  }
  if (reach_.top > reach_.bottom) reach_ = {0, 0, -1, -1};  // a base line on the first row: no rows above it
}

void BarGlaze::Restored(std::span<const Rect> rects) {
  for (const Rect& r : rects) {
    if (r.right < reach_.left || r.left > reach_.right || r.bottom < reach_.top || r.top > reach_.bottom) continue;
    for (int i = 0; i <= kLastBar; ++i) {
      if (x0_[i] <= r.right && r.left <= x1_[i]) frame_[i].known = false;
    }
  }
}

uint8_t* BarGlaze::Stored(int i, int32_t y) const {
  return pixels_.view().Row(i * (bottom_ - top_ + 1) + (y - top_)) + Offset(x0_[i] - left_[i]);
}

std::ptrdiff_t BarGlaze::Offset(int32_t column) const { return std::ptrdiff_t{back_.pixel_bytes()} * column; }

std::size_t BarGlaze::Bytes(int i) const {
  return static_cast<std::size_t>(back_.pixel_bytes()) * static_cast<std::size_t>(x1_[i] - x0_[i] + 1);
}

// Rows from … to (scene rows, inclusive) of bar i: the worked-out blend, or the background.
void BarGlaze::Rows(int i, int32_t from, int32_t to, BitmapView frame, bool blend) const {
  const std::size_t bytes = Bytes(i);
  const std::ptrdiff_t column = Offset(x0_[i]);
  if (blend) {
    const uint8_t* source = Stored(i, from);
    for (int32_t y = from; y <= to; ++y, source += pixels_.stride()) CopyRow(frame.Row(y) + column, source, bytes);
  } else {
    for (int32_t y = from; y <= to; ++y) CopyRow(frame.Row(y) + column, back_.Row(y) + column, bytes);
  }
}

void BarGlaze::Stand(int i, int32_t height, BitmapView frame) {
  Standing& was = frame_[i];
  if (!was.known) {
    Rows(i, base_ + height, base_ - 1, frame, true);
    if (was.height < height) Rows(i, base_ + was.height, base_ + height - 1, frame, false);
  } else if (height < was.height) {
    Rows(i, base_ + height, base_ + was.height - 1, frame, true);
  } else if (height > was.height) {
    Rows(i, base_ + was.height, base_ + height - 1, frame, false);
  }
  was = {height, true};
}

bool BarGlaze::Rise(int i, int32_t height, BitmapView frame) {
  if (x0_[i] > x1_[i] || base_ + height < top_ || base_ > bottom_) return false;
  Stand(i, height, frame);
  Rows(i, base_, base_, frame, true);
  return true;
}

void BarGlaze::Vacate(int i, BitmapView frame) {
  if (x0_[i] <= x1_[i]) Stand(i, 0, frame);
}

void BarGlaze::AddChanges(DirtyRects& exposed) const {
  for (int i = 0; i <= kLastBar; ++i) {
    const int32_t a = frame_[i].height;
    const int32_t b = present_[i].height;
    if (a != b && x0_[i] <= x1_[i]) {
      exposed.Add(Rect{x0_[i], base_ + std::min(a, b), x1_[i], base_ + std::max(a, b) - 1});
    }
  }
}

}  // namespace calyx
