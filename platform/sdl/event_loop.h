// The one message loop of the Linux saver: SDL events routed to the window they belong to, and the
// core's clock, which ticks in every loop, nested ones included, so the scene goes on behind a modal
// window.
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

  // The one timer: the clock ticks when the wake-up armed last comes, once; a tick that falls due
  // while a handler runs is delivered after it, and a tick that runs a nested loop is not run again
  // there.
  void SetClock(Tick clock) { clock_ = std::move(clock); }
  void WakeIn(uint64_t milliseconds);

  // Events of that SDL window (input, window events); a window that has none drops them.
  void Listen(uint32_t window, Handler handler) { handlers_[window] = std::move(handler); }
  void Forget(uint32_t window) { handlers_.erase(window); }
  // The windowing system's own events (SDL_SYSWMEVENT, once enabled), which name no SDL window.
  void ListenSystem(Handler handler) { system_ = std::move(handler); }
  // SDL_QUIT: SIGTERM, SIGINT.
  void OnQuit(Tick quit) { quit_ = std::move(quit); }
  // After every pump of SDL's events, before they are dispatched.
  void AfterPump(Tick pumped) { pumped_ = std::move(pumped); }

  // While a modal window is shown, the input of every other window is dropped.
  void PushModal(uint32_t window) { modal_.push_back(window); }
  void PopModal() { modal_.pop_back(); }

  // Dispatches events and timers until done() is true; may be entered again from a handler.
  void Run(const std::function<bool()>& done);

 private:
  void Dispatch(const SDL_Event& event);
  // Sleeps until an event comes or the clock's wake-up.
  void Wait();
  void TickIfDue();
  int MillisecondsToWakeUp() const;

  Tick clock_;
  uint64_t wake_at_ = 0;
  bool armed_ = false;
  bool ticking_ = false;
  std::map<uint32_t, Handler> handlers_;
  std::vector<uint32_t> modal_;
  Handler system_;
  Tick quit_;
  Tick pumped_;
};

}  // namespace calyx::sdl
