// A control's place in its window: which control, and its box in client coordinates (right and
// bottom exclusive), shared by the password prompt and the setup window.
#pragma once

#include <cstdint>

namespace calyx {

template <typename Control>
struct ControlPlace {
  Control control{};
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

}  // namespace calyx
