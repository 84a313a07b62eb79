// Waiting for the next event or the clock's wake-up, whichever comes first: one wake-up and one
// pump of SDL's events each time, since every pump asks the X connection for events several times.
#include "event_loop.h"

#include <algorithm>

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

void EventLoop::WakeIn(uint64_t milliseconds) {
  wake_at_ = SDL_GetTicks64() + milliseconds;
  armed_ = true;
}

void EventLoop::Run(const std::function<bool()>& done) {
  while (!done()) {
    SDL_PumpEvents();
    if (pumped_) pumped_();
    SDL_Event event;
    while (!done() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Dispatch(event);
    if (done()) break;
    TickIfDue();
    if (!done()) Wait();
  }
}

void EventLoop::Wait() {
  const int wait = MillisecondsToWakeUp();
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

void EventLoop::TickIfDue() {
  if (!armed_ || ticking_ || !clock_ || SDL_GetTicks64() < wake_at_) return;
  armed_ = false;
  ticking_ = true;
  const Tick clock = clock_;
  clock();
  ticking_ = false;
}

int EventLoop::MillisecondsToWakeUp() const {
  constexpr uint64_t kLongest = 1000;  // wake now and then even when not armed
  const uint64_t now = SDL_GetTicks64();
  const uint64_t wake = armed_ && !ticking_ ? std::min(wake_at_, now + kLongest) : now + kLongest;
  return static_cast<int>(wake > now ? wake - now : 0);
}

}  // namespace calyx::sdl
