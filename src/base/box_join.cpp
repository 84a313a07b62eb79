// Greedy joining: a pass joins every pair that pays, until a pass joins none.
#include "base/box_join.h"

#include <algorithm>

namespace calyx {
namespace {

int64_t Area(const Box& b) { return int64_t{b.width} * b.height; }

Box Hold(const Box& a, const Box& b) {
  const int32_t left = std::min(a.left, b.left);
  const int32_t top = std::min(a.top, b.top);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

std::vector<Box> JoinBoxes(std::span<const Box> boxes, int64_t joinPixels) {
  std::vector<Box> joined(boxes.begin(), boxes.end());
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < joined.size(); ++i) {
      for (std::size_t j = i + 1; j < joined.size();) {
        const Box both = Hold(joined[i], joined[j]);
        if (Area(both) - Area(joined[i]) - Area(joined[j]) <= joinPixels) {
          joined[i] = both;
          joined[j] = joined.back();
          joined.pop_back();
          again = true;
        } else {
          ++j;
        }
      }
    }
  }
  return joined;
}

}  // namespace calyx
