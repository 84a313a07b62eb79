// The one loop of the Wayland saver: the compositor's events, the core's one timer (a timerfd) and
// SIGTERM/SIGINT, in one poll. Nested runs keep the clock ticking behind a modal window.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

namespace calyx::wayland {

class EventLoop {
 public:
  using Tick = std::function<void()>;

  explicit EventLoop(wl_display* display);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The clock runs once when the wake-up armed last comes; never inside itself.
  void SetClock(Tick clock) { clock_ = std::move(clock); }
  void WakeIn(uint32_t milliseconds);
  // SIGTERM, SIGINT.
  void OnQuit(Tick quit) { quit_ = std::move(quit); }
  // The connection broke: the compositor went away or sent a protocol error.
  void OnLost(Tick lost) { lost_ = std::move(lost); }

  // Dispatches until done() is true; may be entered again from a handler.
  void Run(const std::function<bool()>& done);
  // Sends what is queued and waits for the compositor's answer to all of it.
  void Roundtrip();

 private:
  // One wait for the connection, the timer or a signal, and what came.
  void Once();
  void Lost();

  wl_display* display_;
  int timer_fd_ = -1;
  int signal_fd_ = -1;
  bool ticking_ = false;
  Tick clock_;
  Tick quit_;
  Tick lost_;
};

}  // namespace calyx::wayland
