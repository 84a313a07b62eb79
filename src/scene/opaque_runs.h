// The pixels of a picture that differ from its key colour, found once as runs per row, so that
// laying the picture over a frame copies runs instead of comparing every pixel every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/bitmap.h"

namespace calyx {

// Columns begin … end − 1.
struct ColumnSpan {
  int32_t begin = 0;
  int32_t end = 0;
};

class OpaqueRuns {
 public:
  OpaqueRuns() = default;
  OpaqueRuns(BitmapView picture, Colour key);

  // Copies the pixels of `source` (the picture's size, the frame's format) that lie in a run and in one of `columns`
  // (ascending, disjoint, in picture columns) onto the frame with the picture's top-left at (x, y),
  // clipped to the frame. With the runs of a picture P and its key, this is the keyed copy of any
  // source that equals P outside `columns` and is key-coloured inside them.
  void CopyOnto(BitmapView source, BitmapView frame, int32_t x, int32_t y, std::span<const ColumnSpan> columns) const;

  // From the first run's begin to the last run's end in that row of the picture; empty (begin ==
  // end) when the row has none.
  ColumnSpan RowSpan(int32_t row) const;

 private:
  std::vector<uint32_t> row_start_;  // runs of row y: runs_[row_start_[y]] … runs_[row_start_[y + 1] − 1]
  std::vector<ColumnSpan> runs_;
};

}  // namespace calyx
