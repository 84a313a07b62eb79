// Waiting for the next event or the next due timer, whichever comes first.
#include "event_loop.h"

#include <algorithm>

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

void EventLoop::StartTimer(int timer, uint64_t interval) {
  Timer& t = timers_[timer];
  t.interval = interval;
  t.due = SDL_GetTicks64() + interval;
  t.enabled = true;
}

void EventLoop::Run(const std::function<bool()>& done) {
  while (!done()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, MillisecondsToNextTimer()) != 0) {
      Dispatch(event);
      while (!done() && SDL_PollEvent(&event) != 0) Dispatch(event);
    }
    if (!done()) FireDueTimers();
  }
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
    // A late tick is not made up for: the next one comes a whole interval later.
    t.due = t.due + t.interval > now ? t.due + t.interval : now + t.interval;
    t.running = true;
    const Tick tick = t.tick;  // a tick may add timers
    tick();
    timers_[i].running = false;
  }
}

int EventLoop::MillisecondsToNextTimer() const {
  constexpr uint64_t kLongest = 1000;  // wake now and then even without timers
  uint64_t wait = kLongest;
  const uint64_t now = SDL_GetTicks64();
  for (const Timer& t : timers_) {
    if (t.enabled && !t.running) wait = std::min(wait, t.due > now ? t.due - now : 0);
  }
  return static_cast<int>(wait);
}

}  // namespace calyx::sdl
