// The frame timer's interval from the speed setting, when a frame tick can take another tick along,
// and when a periodic tick comes next.
#pragma once

#include <cstdint>
#include <type_traits>

namespace calyx {

inline constexpr int32_t kDefaultPriority = 50;
// The longest interval the platform timers take as it is (2^31 − 1 ms).
inline constexpr uint32_t kLongestTimerInterval = 0x7FFFFFFF;

// 259 − 2 × priority in 32-bit two's complement, as the unsigned milliseconds the timer receives:
// always odd, and from a priority of 130 upward beyond 2^31 − 1.
constexpr uint32_t FrameInterval(int32_t priority) {
  return 259u - 2u * static_cast<uint32_t>(priority);
}

// Whether one of the frame ticks due every `interval` ms from `frame_due` comes within `slack` ms
// after a tick due at `due`. Times are a millisecond count that wraps at 2^32, as the platforms'
// counts do. No frame tick comes at an interval of 0 or one beyond the platform timers' range.
constexpr bool FrameTickWithin(uint32_t due, uint32_t slack, uint32_t frame_due, uint32_t interval) {
  if (interval == 0 || interval > kLongestTimerInterval) return false;
  uint32_t first = frame_due;  // the first frame tick at or after `due`
  const auto ahead = static_cast<int32_t>(due - frame_due);
  if (ahead > 0) first += (static_cast<uint32_t>(ahead) + interval - 1) / interval * interval;
  return first - due <= slack;
}

// When a periodic tick that was due at `due` comes next, as it runs at `now`. A late tick is not made
// up for: the next one comes a whole interval after this one was due, or after now when even that
// has passed. Counts may wrap, as the Windows tick count does at 2^32.
template <typename Ticks>
constexpr Ticks NextTickDue(Ticks due, Ticks interval, Ticks now) {
  static_assert(std::is_unsigned_v<Ticks>);
  return static_cast<std::make_signed_t<Ticks>>(due + interval - now) > 0 ? due + interval : now + interval;
}

}  // namespace calyx
