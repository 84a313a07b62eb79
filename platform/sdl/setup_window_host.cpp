// The shaped window, the hand pointer over its shape, and the drag in screen coordinates (the
// window moves under the pointer, so positions relative to it lag; the pointer on the screen does not).
// Like every window of the saver it asks for no taskbar entry.
#include "setup_window_host.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <string>

#include "controls/classic_controls.h"
#include "surface_presenter.h"
#include "x11_windows.h"

namespace calyx::sdl {
namespace {

std::optional<MouseButton> ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// Opaque where the region is, transparent elsewhere, at the window's full size.
SDL_Surface* ShapeSurface(const SetupWindow& model) {
  SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormat(0, kSetupWidth, kSetupHeight, 32, SDL_PIXELFORMAT_RGBA8888);
  if (shape == nullptr) return nullptr;
  SDL_FillRect(shape, nullptr, SDL_MapRGBA(shape->format, 0, 0, 0, 0));
  const Uint32 opaque = SDL_MapRGBA(shape->format, 255, 255, 255, 255);
  for (const Box& r : model.Region) {
    const SDL_Rect area{r.left, r.top, r.width, r.height};
    SDL_FillRect(shape, &area, opaque);
  }
  return shape;
}

// The virtual desktop spanning every monitor.
SDL_Rect Desktop(const std::vector<SDL_Rect>& monitors) {
  SDL_Rect all{0, 0, 0, 0};
  for (const SDL_Rect& monitor : monitors) SDL_UnionRect(&all, &monitor, &all);
  return all;
}

}  // namespace

void ShowSetupWindow(EventLoop& loop, SetupWindow& model, const std::vector<SDL_Rect>& monitors,
                     const std::function<void()>& exitProc) {
  constexpr Uint32 kFlags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR;
  const SDL_Rect desktop = Desktop(monitors);
  const Box place = PositionOnDesktop(desktop.w, desktop.h);
  SDL_Window* window = SDL_CreateShapedWindow(std::string(kSetupTitle).c_str(), desktop.x + place.left,
                                              desktop.y + place.top, place.width, place.height, kFlags);
  if (window == nullptr) window = SDL_CreateWindow(std::string(kSetupTitle).c_str(), desktop.x + place.left,
                                                   desktop.y + place.top, place.width, place.height, kFlags);
  if (window == nullptr) return;
  // Without a shape the window keeps its rectangle; nothing is reported.
  if (SDL_Surface* shape = ShapeSurface(model)) {
    SDL_WindowShapeMode mode{};
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    SDL_SetWindowShape(window, shape, &mode);
    SDL_FreeSurface(shape);
  }
  SDL_ShowWindow(window);
  FillWindow(window, kButtonFace);
  PresentWhole(window, model.Picture.view());

  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  if (hand != nullptr) SDL_SetCursor(hand);
  SDL_ShowCursor(SDL_ENABLE);

  const auto window_rect = [window] {
    Box rect;
    const SDL_Point origin = ScreenOrigin(window);
    rect.left = origin.x;
    rect.top = origin.y;
    SDL_GetWindowSize(window, &rect.width, &rect.height);
    return rect;
  };
  const auto obey = [&](const SetupAction& action) {
    if (action.moveWindow) {
      SDL_SetWindowPosition(window, action.moveWindow->left, action.moveWindow->top);
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window, &width, &height);
      if (width != action.moveWindow->width || height != action.moveWindow->height) {
        SDL_SetWindowSize(window, action.moveWindow->width, action.moveWindow->height);
      }
      SDL_ShowWindow(window);
      SDL_RaiseWindow(window);
    }
    if (!action.openAddress.empty()) SDL_OpenURL(std::string(action.openAddress).c_str());
    if (action.exitProc) exitProc();
  };
  bool closed = false;
  const uint32_t id = SDL_GetWindowID(window);
  loop.Listen(id, [&](const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Where the button went down or up, relative to the window as it stood then: presses and
        // releases are not followed by moves of ours before they are read.
        if (const auto button = ButtonOf(event.button.button)) {
          const int32_t x = event.button.x;
          const int32_t y = event.button.y;
          obey(event.type == SDL_MOUSEBUTTONDOWN ? model.MouseDown(*button, x, y, window_rect())
                                                 : model.MouseUp(*button, x, y, window_rect()));
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        break;
      default:
        break;
    }
  });
  // Moves come from the X server's own reports, relative to the window as it stands when they are
  // read: a move read late still lands the pressed point under the pointer.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  loop.ListenSystem([&](const SDL_Event& event) {
    if (const auto pointer = PointerMotionOnScreen(event, window)) {
      const Box rect = window_rect();
      obey(model.MouseMove(pointer->x - rect.left, pointer->y - rect.top, rect));
    }
  });
  loop.PushModal(id);
  loop.Run([&] { return closed; });
  loop.PopModal();
  loop.ListenSystem(nullptr);
  loop.Forget(id);
}

}  // namespace calyx::sdl
