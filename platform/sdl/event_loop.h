// The one message loop of the Linux saver: SDL events routed to the window they belong to, and
// timers that fire in every loop, nested ones included, so the scene goes on behind a modal window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace calyx::sdl {

class EventLoop {
 public:
  using Handler = std::function<void(const SDL_Event&)>;
  using Tick = std::function<void()>;

  // A timer that fires every interval milliseconds once enabled; ticks never overlap, and one that
  // falls due while another handler runs is delivered after it. A tick with slack waits up to that
  // long for another timer's tick, so that both take one wake-up; its later ticks keep their times.
  int AddTimer(Tick tick);
  void StartTimer(int timer, uint64_t interval, uint64_t slack = 0);

  // Events of that SDL window (input, window events); a window that has none drops them.
  void Listen(uint32_t window, Handler handler) { handlers_[window] = std::move(handler); }
  void Forget(uint32_t window) { handlers_.erase(window); }
  // The windowing system's own events (SDL_SYSWMEVENT, once enabled), which name no SDL window.
  void ListenSystem(Handler handler) { system_ = std::move(handler); }
  // SDL_QUIT: SIGTERM, SIGINT.
  void OnQuit(Tick quit) { quit_ = std::move(quit); }

  // While a modal window is shown, the input of every other window is dropped.
  void PushModal(uint32_t window) { modal_.push_back(window); }
  void PopModal() { modal_.pop_back(); }

  // Dispatches events and timers until done() is true; may be entered again from a handler.
  void Run(const std::function<bool()>& done);

 private:
  struct Timer {
    Tick tick;
    uint64_t interval = 0;
    uint64_t slack = 0;
    uint64_t due = 0;
    bool enabled = false;
    bool running = false;
  };

  void Dispatch(const SDL_Event& event);
  // Sleeps until an event comes or the next timer's wake-up.
  void Wait();
  void FireDueTimers();
  int MillisecondsToNextTimer() const;

  std::vector<Timer> timers_;
  std::map<uint32_t, Handler> handlers_;
  std::vector<uint32_t> modal_;
  Handler system_;
  Tick quit_;
};

}  // namespace calyx::sdl
