// The modal run of a drawn dialog: raised with the keyboard, repainted after its events and when
// exposed, and the keyboard given back to the window it came from, as a modal window does.
#include "drawn_dialog.h"

#include <string>

namespace calyx::sdl {

bool RunDrawnDialog(EventLoop& loop, const DrawnDialog& dialog) {
  SDL_Window* had_focus = SDL_GetKeyboardFocus();
  SDL_Window* window = SDL_CreateWindow(std::string(dialog.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, dialog.width, dialog.height,
                                        SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return false;
  // Marked before it is mapped: a window manager decides then whether it shows over a full-screen
  // window (i3 shows only its dialogs), and SDL waits for the map.
  if (dialog.owner != nullptr) SDL_SetWindowModalFor(window, dialog.owner);
  SDL_ShowWindow(window);
  const uint32_t id = SDL_GetWindowID(window);
  loop.Listen(id, [&](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_UpdateWindowSurface(window);
    } else if (dialog.handle(window, event)) {
      dialog.draw(window);
    }
  });
  loop.PushModal(id);
  dialog.draw(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  loop.Run(dialog.done);
  loop.PopModal();
  loop.Forget(id);
  SDL_DestroyWindow(window);
  if (had_focus != nullptr) SDL_SetWindowInputFocus(had_focus);
  dialog.pointerShown(false);
  return true;
}

}  // namespace calyx::sdl
