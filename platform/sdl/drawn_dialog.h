// What the saver's drawn dialogs (the password prompt, the boxes) share on SDL: a window above the
// saver's own, run modally inside the saver's loop, and the pointer events their models take alike.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "event_loop.h"

namespace calyx::sdl {

struct DrawnDialog {
  std::string_view caption;
  int32_t width = 0;
  int32_t height = 0;
  SDL_Window* owner = nullptr;  // the window it is modal for, if any
  // The window's events; true when the picture changed.
  std::function<bool(SDL_Window*, const SDL_Event&)> handle;
  std::function<void(SDL_Window*)> draw;
  std::function<bool()> done;
  std::function<void(bool)> pointerShown;
};

// Shows the dialog until done(): other windows' input is dropped meanwhile, the timers go on, and
// the keyboard goes back where it was. False when no window could be made.
bool RunDrawnDialog(EventLoop& loop, const DrawnDialog& dialog);

// The left button, the pointer's moves, the close button and the pointer entering or leaving, as
// every drawn dialog's model takes them. True when the event was one of them.
template <typename Model>
bool PassPointerEvent(const SDL_Event& event, Model& model, const std::function<void(bool)>& pointerShown) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) model.MouseDown(event.button.x, event.button.y);
      return true;
    case SDL_MOUSEMOTION:
      model.MouseMove(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) model.MouseUp(event.button.x, event.button.y);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) model.Close();
      if (event.window.event == SDL_WINDOWEVENT_ENTER) pointerShown(true);
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointerShown(false);
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
      return false;
  }
}

}  // namespace calyx::sdl
