// The frame timer's interval from the speed setting.
#pragma once

#include <cstdint>

namespace calyx {

inline constexpr int32_t kDefaultPriority = 50;
// The longest interval the platform timers take as it is (2^31 − 1 ms).
inline constexpr uint32_t kLongestTimerInterval = 0x7FFFFFFF;

// 259 − 2 × priority in 32-bit two's complement, as the unsigned milliseconds the timer receives:
// always odd, and from a priority of 130 upward beyond 2^31 − 1.
constexpr uint32_t FrameInterval(int32_t priority) {
  return 259u - 2u * static_cast<uint32_t>(priority);
}

}  // namespace calyx
