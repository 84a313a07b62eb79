// 32-bit arithmetic that wraps like the machine's, so that far-apart ends are defined too.
#include "base/interpolate.h"

namespace calyx {

int32_t Interpolate(int32_t a, int32_t b, uint16_t c, uint16_t d) {
  if (a == b) return a;
  // A zero divisor would end the program; taking no step is the harmless answer.
  if (d == 0) return a;
  const auto diff = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(diff) * c);
  const int32_t step = product / static_cast<int32_t>(d);
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(step));
}

}  // namespace calyx
