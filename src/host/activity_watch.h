// Decides when user activity ends the full-screen saver: many mouse moves between two resets, the
// pointer in the screen's edge band, or a key press, each only when the password gate agrees.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace calyx {

class ActivityWatch {
 public:
  // The gate answers whether the saver may end (the saver password's CheckPassword).
  explicit ActivityWatch(std::function<bool()> gate) : gate_(std::move(gate)) {}

  // x, y in screen coordinates; the screen's size as it is at this event.
  void FormMouseMove(int32_t x, int32_t y, int32_t screenWidth, int32_t screenHeight);
  // A move on another monitor than the saver's: it counts, but never as a move into the edge band,
  // since the pointer passes the primary screen's edge on its way there.
  void MouseMoveElsewhere();
  // A key that produced a character.
  void FormKeyPress();
  // The system asks to close the saver (a window manager's or compositor's close, Alt+F4): it asks
  // the gate as a key does, so that nothing but the password gets past a set one.
  void CloseRequest() { FormKeyPress(); }
  // The tick of the one-second reset timer.
  void ResetTimeOut() { activity_count_ = 0; }

  // Mouse moves since the last reset; wraps at 16 bits.
  uint16_t ActivityCount() const { return activity_count_; }
  // Set once the gate agreed; the next frame tick ends the run. Never cleared.
  bool ExitRequested() const { return exit_requested_; }

  static constexpr uint16_t kEdgeCount = 30;
  static constexpr uint16_t kThreshold = 15;

 private:
  // The gate, unless it is being asked already: its prompt is modal, but a close request is no input
  // that a modal window holds back, and one prompt at a time is enough.
  bool Ask();

  std::function<bool()> gate_;
  bool asking_ = false;
  uint16_t activity_count_ = 0;
  bool exit_requested_ = false;
};

}  // namespace calyx
