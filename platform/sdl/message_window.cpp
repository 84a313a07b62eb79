// SDL input turned into the box model's events, and the box drawn after each of them.
#include "message_window.h"

#include <string>

#include "controls/classic_controls.h"
#include "controls/message_box_picture.h"
#include "surface_presenter.h"

namespace calyx::sdl {

void MessageWindow::Show(std::string_view caption, std::string_view text, MessageIcon icon, SDL_Window* owner) {
  painter_.SetFontSize(kMessageFontPoints);
  MessageBoxModel model(
      text, icon, [this](std::string_view line) { return MeasureText(painter_, line).width; }, painter_.FontHeight());
  SDL_Window* had_focus = SDL_GetKeyboardFocus();
  SDL_Window* window = SDL_CreateWindow(std::string(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        model.ClientWidth(), model.ClientHeight(),
                                        SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  if (window == nullptr) return;
  if (owner != nullptr) SDL_SetWindowModalFor(window, owner);
  Image pixels(model.ClientWidth(), model.ClientHeight());
  const auto redraw = [&] {
    DrawMessageBox(model, pixels.view(), painter_);
    PresentWhole(window, pixels.view());
  };
  const uint32_t id = SDL_GetWindowID(window);
  loop_.Listen(id, [&](const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) model.Key(MessageKey::Enter);
        if (event.key.keysym.sym == SDLK_SPACE) model.Key(MessageKey::Space);
        if (event.key.keysym.sym == SDLK_ESCAPE) model.Key(MessageKey::Escape);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) model.MouseDown(event.button.x, event.button.y);
        break;
      case SDL_MOUSEMOTION:
        model.MouseMove(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) model.MouseUp(event.button.x, event.button.y);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) model.Close();
        if (event.window.event == SDL_WINDOWEVENT_ENTER) pointer_shown_(true);
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_shown_(false);
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
        return;
      default:
        return;
    }
    redraw();
  });
  loop_.PushModal(id);
  redraw();
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  loop_.Run([&] { return model.Closed(); });
  loop_.PopModal();
  loop_.Forget(id);
  SDL_DestroyWindow(window);
  if (had_focus != nullptr) SDL_SetWindowInputFocus(had_focus);
  pointer_shown_(false);
}

}  // namespace calyx::sdl
