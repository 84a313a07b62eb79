// The stored rows of a bar are contiguous, so copying a bar reads memory in order.
#include "scene/bar_glaze.h"

#include <algorithm>

#include "gfx/row_copy.h"
#include "scene/bars.h"

namespace calyx {

namespace {
constexpr int32_t kBarColumns = 6;
}  // namespace

BarGlaze::BarGlaze(BitmapView back, const SceneLayout& layout) {
  const int32_t base = std::min(layout.BarBaseY, back.height - 1);
  top_ = std::max(0, layout.BarBaseY + FurthestBarRise(layout));
  bottom_ = base;
  if (top_ > bottom_) return;
  const int32_t rows = bottom_ - top_ + 1;
  pixels_ = Image(kBarColumns, rows * (layout.BarCount + 1));
  bool any = false;
  for (int i = 0; i <= layout.BarCount; ++i) {
    const uint8_t amount = BarAmount(i, layout.BarCount);
    if (!BarVisited(layout, i) || amount == 0) continue;
    const Rect bar = BarRect(layout, i, top_ - layout.BarBaseY);
    const int32_t x0 = std::max(bar.left, 0);
    const int32_t x1 = std::min(bar.right, back.width - 1);
    if (x0 > x1) continue;
    BitmapView own = pixels_.view();
    own.data = own.Row(i * rows);
    own.height = rows;
    const auto bytes = static_cast<std::size_t>(3 * (x1 - x0 + 1));
    for (int32_t r = 0; r < rows; ++r) CopyRow(own.Row(r) + 3 * (x0 - bar.left), back.Row(top_ + r) + 3 * x0, bytes);
    BlendRect(own, {x0 - bar.left, 0, x1 - bar.left, rows - 1}, BarRiseColour(i, layout.BarCount), amount);
    const Rect columns{x0, top_, x1, bottom_};
    reach_ = any ? Enclose(reach_, columns) : columns;
    any = true;
  }
}

bool BarGlaze::Unobstructed(std::span<const Rect> drawn) const {
  return std::none_of(drawn.begin(), drawn.end(), [&](const Rect& r) {
    return r.left <= reach_.right && reach_.left <= r.right && r.top <= reach_.bottom && reach_.top <= r.bottom;
  });
}

bool BarGlaze::Copy(int i, const Rect& rect, BitmapView frame) const {
  const int32_t x0 = std::max(rect.left, 0);
  const int32_t x1 = std::min(rect.right, frame.width - 1);
  const int32_t y0 = std::max(std::min(rect.top, rect.bottom), 0);
  const int32_t y1 = std::min(std::max(rect.top, rect.bottom), frame.height - 1);
  if (y0 < top_ || y1 > bottom_ || x0 < reach_.left || x1 > reach_.right) return false;
  if (x0 > x1 || y0 > y1) return true;
  const BitmapView own = pixels_.view();
  const uint8_t* from = own.Row(i * (bottom_ - top_ + 1) + (y0 - top_)) + 3 * (x0 - rect.left);
  const auto bytes = static_cast<std::size_t>(3 * (x1 - x0 + 1));
  for (int32_t y = y0; y <= y1; ++y, from += own.stride) CopyRow(frame.Row(y) + 3 * x0, from, bytes);
  return true;
}

}  // namespace calyx
