// When the saver's two ticks come, decided once for every front end: the frame tick at its interval
// and the reset tick every second, which a frame tick within its slack takes along, so that a running
// saver wakes once a frame. A front end keeps one timer: it sleeps for Wait() and runs TakeDue().
#pragma once

#include <cstdint>

namespace calyx {

// The reset tick's period: the activity count starts again every second.
inline constexpr uint32_t kResetInterval = 1000;
// How late a reset tick may come to share the wake-up of a frame tick (one frame at the default
// speed); the reset ticks after it keep their times.
inline constexpr uint32_t kResetSlack = 160;

// The ticks due at a wake-up; the reset tick runs first.
struct DueTicks {
  bool reset = false;
  bool frame = false;
};

// Times are a millisecond count that wraps at 2^32, as the platforms' tick counts do.
class TickSchedule {
 public:
  // The reset tick from now on, the first a whole interval from now; no frame tick yet.
  void Start(uint32_t now);
  // Frame ticks every interval ms from now on; none at an interval of 0 or one past the longest that
  // timers take.
  void StartFrames(uint32_t now, uint32_t interval);
  // The ticks due at now. Each one taken comes next a whole interval after it was due, or after now
  // when that has passed too: a late tick is not made up for.
  DueTicks TakeDue(uint32_t now);
  // How long from now until the next tick is due. A reset tick that a frame tick will take along
  // wakes on its own only at its slack's end, should that frame tick be late.
  uint32_t Wait(uint32_t now) const;

  bool FramesRun() const { return frames_; }

 private:
  uint32_t reset_due_ = kResetInterval;
  uint32_t frame_due_ = 0;
  uint32_t frame_interval_ = 0;
  bool frames_ = false;
};

}  // namespace calyx
