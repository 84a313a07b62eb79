// One window per monitor; its keys described for the core, which counts the characters they type.
#include "screen_windows.h"

#include <string>

#include "controls/classic_controls.h"
#include "host/key_press.h"
#include "surface_presenter.h"
#include "x11_windows.h"

namespace calyx::sdl {
namespace {

constexpr Colour kBlack{0, 0, 0};

// A key press as the core describes keys; SDL reports no text for those typing control characters.
KeyDescription Described(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {{}, ControlKey::Enter};
    case SDLK_ESCAPE:
      return {{}, ControlKey::Escape};
    case SDLK_BACKSPACE:
      return {{}, ControlKey::Backspace};
    case SDLK_TAB:
      return {{}, ControlKey::Tab};
    default:
      return {{}, ControlKey::None, (key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z};
  }
}

void Typed(const KeyDescription& key, const std::function<void()>& keyPress) {
  if (!keyPress) return;
  for (int i = CharactersTyped(key); i > 0; --i) keyPress();
}

bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

// SDL also reports the pointer leaving a window as a move of that window, to the place on its
// border nearest to where the pointer went, and takes the pointer's focus from it right after; the
// system reports no such move, and the window the pointer went to reports its own.
bool LeftWindow(uint32_t windowId) {
  SDL_Window* focus = SDL_GetMouseFocus();
  return focus == nullptr || SDL_GetWindowID(focus) != windowId;
}

}  // namespace

ScreenWindows::~ScreenWindows() {
  for (SDL_Window* window : windows_) {
    loop_.Forget(SDL_GetWindowID(window));
    SDL_DestroyWindow(window);
  }
}

void ScreenWindows::Create(SDL_Rect primary, const std::vector<SDL_Rect>& monitors, std::string_view caption) {
  std::vector<SDL_Rect> places{primary};
  for (const SDL_Rect& monitor : monitors) {
    if (!Overlaps(monitor, primary)) places.push_back(monitor);
  }
  // Where SDL sees the same monitors (RandR), each window asks the window manager for the full
  // screen of its own, above panels too; where it does not (Xinerama alone), windows are placed
  // by hand.
  const bool sdl_knows_monitors = SDL_GetNumVideoDisplays() == static_cast<int>(monitors.size());
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN |
                       (sdl_knows_monitors ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  for (const SDL_Rect& place : places) {
    SDL_Window* window = SDL_CreateWindow(std::string(caption).c_str(), place.x, place.y, place.w, place.h, flags);
    if (window == nullptr) continue;
    const bool is_primary = windows_.empty();
    loop_.Listen(SDL_GetWindowID(window), [this, is_primary](const SDL_Event& event) { Handle(event, is_primary); });
    windows_.push_back(window);
  }
}

void ScreenWindows::Show() {
  for (size_t i = 0; i < windows_.size(); ++i) {
    SDL_Window* window = windows_[i];
    SDL_ShowWindow(window);
    // The form's own colour until the first frame.
    FillWindow(window, i == 0 ? kButtonFace : kBlack);
  }
  if (windows_.empty()) return;
  SDL_RaiseWindow(windows_.front());
  SDL_SetWindowInputFocus(windows_.front());
}

void ScreenWindows::Handle(const SDL_Event& event, bool primary) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (!primary) {
        input_.coverMove();
      } else if (!LeftWindow(event.motion.windowID)) {
        input_.mouseMove(event.motion.x, event.motion.y);
      }
      break;
    case SDL_TEXTINPUT:
      Typed({event.text.text}, input_.keyPress);
      break;
    case SDL_KEYDOWN:
      Typed(Described(event.key.keysym), input_.keyPress);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE && input_.closed) input_.closed();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) SDL_UpdateWindowSurface(window);
      }
      break;
    default:
      break;
  }
}

}  // namespace calyx::sdl
