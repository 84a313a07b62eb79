// The saver's message boxes on SDL: drawn from the core's box model in a window of their own, shown
// modally inside the saver's event loop, so that the scene, the reset tick and SIGTERM go on while
// a box is open, and kept above the saver's windows, which stay on top too.
#pragma once

#include <SDL.h>

#include <functional>
#include <string_view>

#include "event_loop.h"
#include "gfx/bitmap.h"
#include "gfx/text_painter.h"
#include "dialogs/message_box_model.h"

namespace calyx::sdl {

class MessageWindow {
 public:
  // pointerShown is told whether the pointer should show: over the box it does, elsewhere the main
  // form decides.
  MessageWindow(EventLoop& loop, TextPainter& painter, std::function<void(bool)> pointerShown)
      : loop_(loop), painter_(painter), pointer_shown_(std::move(pointerShown)) {}

  // Shows the box, modal for owner (none: for no window), and returns once it is closed.
  void Show(std::string_view caption, std::string_view text, MessageIcon icon, SDL_Window* owner);

 private:
  EventLoop& loop_;
  TextPainter& painter_;
  std::function<void(bool)> pointer_shown_;
};

}  // namespace calyx::sdl
