// The two ticks' times on one wrapping millisecond count.
#include "host/tick_schedule.h"

#include "host/frame_interval.h"

namespace calyx {
namespace {

bool Reached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }

}  // namespace

void TickSchedule::Start(uint32_t now) { reset_due_ = now + kResetInterval; }

void TickSchedule::StartFrames(uint32_t now, uint32_t interval) {
  frames_ = interval != 0 && interval <= kLongestTimerInterval;
  frame_interval_ = interval;
  frame_due_ = now + interval;
}

DueTicks TickSchedule::TakeDue(uint32_t now) {
  DueTicks due;
  if (Reached(now, reset_due_)) {
    due.reset = true;
    reset_due_ = NextTickDue(reset_due_, kResetInterval, now);
  }
  if (frames_ && Reached(now, frame_due_)) {
    due.frame = true;
    frame_due_ = NextTickDue(frame_due_, frame_interval_, now);
  }
  return due;
}

uint32_t TickSchedule::Wait(uint32_t now) const {
  uint32_t next = reset_due_;
  if (frames_) {
    if (FrameTickWithin(reset_due_, kResetSlack, frame_due_, frame_interval_)) next += kResetSlack;
    if (static_cast<int32_t>(frame_due_ - next) < 0) next = frame_due_;
  }
  const auto wait = static_cast<int32_t>(next - now);
  return wait > 0 ? static_cast<uint32_t>(wait) : 0;
}

}  // namespace calyx
