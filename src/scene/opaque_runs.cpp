// Runs and column spans are both ascending, so each row is one merge of two short lists.
#include "scene/opaque_runs.h"

#include <algorithm>
#include <cstring>

#include "gfx/row_copy.h"

namespace calyx {

OpaqueRuns::OpaqueRuns(BitmapView picture, Colour key) {
  row_start_.reserve(static_cast<std::size_t>(picture.height) + 1);
  for (int32_t y = 0; y < picture.height; ++y) {
    row_start_.push_back(static_cast<uint32_t>(runs_.size()));
    int32_t x = 0;
    while (x < picture.width) {
      while (x < picture.width && picture.PixelAt(x, y) == key) ++x;
      const int32_t begin = x;
      while (x < picture.width && picture.PixelAt(x, y) != key) ++x;
      if (x > begin) runs_.push_back({begin, x});
    }
  }
  row_start_.push_back(static_cast<uint32_t>(runs_.size()));
}

ColumnSpan OpaqueRuns::RowSpan(int32_t row) const {
  const uint32_t first = row_start_[row];
  const uint32_t end = row_start_[row + 1];
  if (first == end) return {};
  return {runs_[first].begin, runs_[end - 1].end};
}

void OpaqueRuns::CopyOnto(BitmapView source, BitmapView frame, int32_t x, int32_t y,
                          std::span<const ColumnSpan> columns) const {
  const int32_t first_row = std::max(0, -y);
  const int32_t last_row = std::min(source.height, frame.height - y);
  // Picture columns that land inside the frame.
  const int32_t left = std::max(0, -x);
  const int32_t right = std::min(source.width, frame.width - x);
  const std::ptrdiff_t pixel_bytes = source.pixel_bytes();
  for (int32_t row = first_row; row < last_row; ++row) {
    const uint8_t* from = source.Row(row);
    uint8_t* to = frame.Row(y + row);
    auto run = runs_.begin() + row_start_[row];
    const auto run_end = runs_.begin() + row_start_[row + 1];
    auto span = columns.begin();
    while (run != run_end && span != columns.end()) {
      const int32_t begin = std::max({run->begin, span->begin, left});
      const int32_t end = std::min({run->end, span->end, right});
      if (begin < end) {
        CopyRow(to + pixel_bytes * (x + begin), from + pixel_bytes * begin,
                static_cast<std::size_t>(pixel_bytes * (end - begin)));
      }
      if (run->end < span->end) {
        ++run;
      } else {
        ++span;
      }
    }
  }
}

}  // namespace calyx
