// Waiting for the next event or the next due timer, whichever comes first: one wake-up and one
// pump of SDL's events each time, since every pump asks the X connection for events several times.
#include "event_loop.h"

#include <algorithm>

#include "host/frame_interval.h"
#include "x11_windows.h"

namespace calyx::sdl {
namespace {

// The window an event belongs to, and whether it is user input; 0 for events of no window.
uint32_t EventWindow(const SDL_Event& event, bool* input) {
  *input = true;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_WINDOWEVENT:
      *input = false;
      return event.window.windowID;
    default:
      *input = false;
      return 0;
  }
}

}  // namespace

int EventLoop::AddTimer(Tick tick) {
  timers_.push_back({std::move(tick)});
  return static_cast<int>(timers_.size() - 1);
}

void EventLoop::StartTimer(int timer, uint64_t interval, uint64_t slack) {
  Timer& t = timers_[timer];
  t.interval = interval;
  t.slack = slack;
  t.due = SDL_GetTicks64() + interval;
  t.enabled = true;
}

void EventLoop::Run(const std::function<bool()>& done) {
  while (!done()) {
    SDL_PumpEvents();
    SDL_Event event;
    while (!done() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Dispatch(event);
    if (done()) break;
    FireDueTimers();
    if (!done()) Wait();
  }
}

void EventLoop::Wait() {
  const int wait = MillisecondsToNextTimer();
  // A tick may have queued events of its own (SDL's window events), which no wait would report.
  if (wait == 0 || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  for (const auto& handler : handlers_) {
    SDL_Window* window = SDL_GetWindowFromID(handler.first);
    if (window != nullptr && WaitForX(window, wait)) return;
  }
  SDL_WaitEventTimeout(nullptr, wait);
}

void EventLoop::Dispatch(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    if (quit_) quit_();
    return;
  }
  if (event.type == SDL_SYSWMEVENT) {
    if (system_) {
      const Handler copy = system_;
      copy(event);
    }
    return;
  }
  bool input = false;
  const uint32_t window = EventWindow(event, &input);
  if (window == 0) return;
  if (input && !modal_.empty() && modal_.back() != window) return;
  const auto handler = handlers_.find(window);
  if (handler != handlers_.end()) {
    const Handler copy = handler->second;  // the handler may forget its own window
    copy(event);
  }
}

void EventLoop::FireDueTimers() {
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    const uint64_t now = SDL_GetTicks64();
    // A tick that runs a nested loop lets the other timers fire there, but not itself again.
    if (!t.enabled || t.running || now < t.due) continue;
    t.due = NextTickDue(t.due, t.interval, now);
    t.running = true;
    const Tick tick = t.tick;  // a tick may add timers
    tick();
    timers_[i].running = false;
  }
}

int EventLoop::MillisecondsToNextTimer() const {
  constexpr uint64_t kLongest = 1000;  // wake now and then even without timers
  const uint64_t now = SDL_GetTicks64();
  uint64_t wake = now + kLongest;
  for (const Timer& t : timers_) {
    if (!t.enabled || t.running) continue;
    // A timer with slack waits for another one's wake-up within it, else wakes at its own time.
    uint64_t own = t.due;
    bool joined = false;
    for (const Timer& other : timers_) {
      if (&other != &t && other.enabled && !other.running && other.due >= t.due && other.due <= t.due + t.slack) {
        own = joined ? std::min(own, other.due) : other.due;
        joined = true;
      }
    }
    wake = std::min(wake, own);
  }
  return static_cast<int>(wake > now ? wake - now : 0);
}

}  // namespace calyx::sdl
