// libwayland's read protocol around poll: prepare, flush, wait, then read or cancel, then dispatch.
#include "event_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace calyx::wayland {

EventLoop::EventLoop(wl_display* display) : display_(display) {
  timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // Blocked so that they arrive only through the descriptor; children (xdg-open) get them back.
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  signal_fd_ = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (timer_fd_ < 0 || signal_fd_ < 0) throw std::runtime_error("no timer for the saver's clock");
}

EventLoop::~EventLoop() {
  if (timer_fd_ >= 0) close(timer_fd_);
  if (signal_fd_ >= 0) close(signal_fd_);
}

void EventLoop::WakeIn(uint32_t milliseconds) {
  itimerspec when{};
  // Zero would disarm the timer: the soonest it fires is a nanosecond away.
  when.it_value.tv_sec = milliseconds / 1000;
  when.it_value.tv_nsec = milliseconds % 1000 * 1000000L + (milliseconds == 0 ? 1 : 0);
  timerfd_settime(timer_fd_, 0, &when, nullptr);
}

void EventLoop::Run(const std::function<bool()>& done) {
  while (!done()) Once();
}

void EventLoop::Roundtrip() {
  if (wl_display_roundtrip(display_) < 0) Lost();
}

void EventLoop::Once() {
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) Lost();
  }
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    Lost();
  }
  pollfd fds[3] = {
      {wl_display_get_fd(display_), POLLIN, 0}, {ticking_ ? -1 : timer_fd_, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
  // While the clock runs (a nested loop inside it), its own timer is not waited for.
  const int count = poll(fds, 3, -1);
  if (count < 0 || (fds[0].revents & POLLIN) == 0) {
    wl_display_cancel_read(display_);
    if (fds[0].revents & (POLLERR | POLLHUP)) Lost();
  } else if (wl_display_read_events(display_) < 0) {
    Lost();
  }
  if (wl_display_dispatch_pending(display_) < 0) Lost();
  if (fds[2].revents & POLLIN) {
    signalfd_siginfo info;
    while (read(signal_fd_, &info, sizeof info) == sizeof info) {
    }
    if (quit_) quit_();
  }
  if (fds[1].revents & POLLIN) {
    uint64_t expirations = 0;
    if (read(timer_fd_, &expirations, sizeof expirations) == sizeof expirations && clock_) {
      ticking_ = true;
      const Tick clock = clock_;
      clock();
      ticking_ = false;
    }
  }
}

void EventLoop::Lost() {
  if (lost_) lost_();
  throw std::runtime_error("the connection to the Wayland compositor was lost");
}

}  // namespace calyx::wayland
