// The full-screen saver's windows: one borderless window on top of every monitor, the scene on
// the primary and black on the others. Moves on the primary are passed on with their place, moves on
// the others as moves elsewhere, and keys from every one of them, whichever has the keyboard.
#pragma once

#include <SDL.h>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "event_loop.h"
#include "gfx/bitmap.h"

namespace calyx::sdl {

struct ScreenInput {
  std::function<void(int32_t x, int32_t y)> mouseMove;  // on the primary window, in its coordinates
  std::function<void()> coverMove;                       // on the window of another monitor
  std::function<void()> keyPress;                        // a key that produces a character
  std::function<void()> closed;                          // the system asks to close a window
};

class ScreenWindows {
 public:
  ScreenWindows(EventLoop& loop, ScreenInput input) : loop_(loop), input_(std::move(input)) {}
  ~ScreenWindows();
  ScreenWindows(const ScreenWindows&) = delete;
  ScreenWindows& operator=(const ScreenWindows&) = delete;

  // The primary window at that place and size, one on each other of the monitors; made hidden.
  void Create(SDL_Rect primary, const std::vector<SDL_Rect>& monitors, std::string_view caption);
  // Shows them above every other window, the primary with the input focus.
  void Show();

  // The window of the primary monitor, once made.
  SDL_Window* primary() const { return windows_.empty() ? nullptr : windows_.front(); }

 private:
  void Handle(const SDL_Event& event, bool primary);

  EventLoop& loop_;
  ScreenInput input_;
  std::vector<SDL_Window*> windows_;
};

}  // namespace calyx::sdl
