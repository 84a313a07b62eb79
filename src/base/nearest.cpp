// Banker's rounding done by hand so that it does not depend on the floating-point environment.
#include "base/nearest.h"

#include <cmath>

namespace calyx {

// long double is the x87 80-bit format (64-bit mantissa) on x86 GCC and MinGW; on targets where it
// is only a double (MSVC, AArch64 Apple) the percentages can differ in the last bit.
int32_t Nearest(long double x) {
  const long double floor = std::floor(x);
  const long double fraction = x - floor;
  auto result = static_cast<int64_t>(floor);
  if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0)) {
    ++result;
  }
  return static_cast<int32_t>(result);
}

int32_t PercentOf(int32_t size, long double percent) {
  const long double hundredth = static_cast<long double>(size) / 100.0L;
  return Nearest(hundredth * percent);
}

}  // namespace calyx
