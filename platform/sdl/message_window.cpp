// SDL input turned into the box model's events, and the box drawn after each of them.
#include "message_window.h"

#include "controls/classic_controls.h"
#include "controls/message_box_picture.h"
#include "drawn_dialog.h"
#include "surface_presenter.h"

namespace calyx::sdl {

void MessageWindow::Show(std::string_view caption, std::string_view text, MessageIcon icon, SDL_Window* owner) {
  painter_.SetFontSize(kMessageFontPoints);
  MessageBoxModel model(
      text, icon, [this](std::string_view line) { return MeasureText(painter_, line).width; }, painter_.FontHeight());
  Image pixels(model.ClientWidth(), model.ClientHeight());
  RunDrawnDialog(loop_, {caption, model.ClientWidth(), model.ClientHeight(), owner,
                         [&](SDL_Window*, const SDL_Event& event) {
                           if (event.type != SDL_KEYDOWN) return PassPointerEvent(event, model, pointer_shown_);
                           const SDL_Keycode key = event.key.keysym.sym;
                           if (key == SDLK_RETURN || key == SDLK_KP_ENTER) model.Key(MessageKey::Enter);
                           if (key == SDLK_SPACE) model.Key(MessageKey::Space);
                           if (key == SDLK_ESCAPE) model.Key(MessageKey::Escape);
                           return true;
                         },
                         [&](SDL_Window* window) {
                           DrawMessageBox(model, pixels.view(), painter_);
                           PresentWhole(window, pixels.view());
                         },
                         [&] { return model.Closed(); }, pointer_shown_});
}

}  // namespace calyx::sdl
