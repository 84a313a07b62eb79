// SDL input turned into the box model's events, and the box drawn after each of them.
#include "message_window.h"

#include <string>

#include "classic_controls.h"
#include "gfx/pixel_ops.h"
#include "surface_presenter.h"

namespace calyx::sdl {
namespace {

constexpr Colour kErrorRed{255, 0, 0};
constexpr Colour kErrorCross{255, 255, 255};

Rect BoxRect(const MessagePlace& box) { return {box.left, box.top, box.left + box.width - 1, box.top + box.height - 1}; }

// The error sign: a red disc with a white cross, inside the icon's square.
void DrawErrorIcon(BitmapView target, const MessagePlace& box) {
  const int32_t size = box.width;
  const int32_t centre2 = size - 1;  // twice the centre, so odd sizes need no fractions
  const int32_t radius2 = size - 2;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const int32_t dx = 2 * x - centre2;
      const int32_t dy = 2 * y - centre2;
      if (dx * dx + dy * dy > radius2 * radius2) continue;
      const bool cross = (dx - dy >= -3 && dx - dy <= 3) || (dx + dy >= -3 && dx + dy <= 3);
      const bool inner = dx * dx + dy * dy <= (radius2 / 2) * (radius2 / 2);
      FillRect(target, {box.left + x, box.top + y, box.left + x, box.top + y}, cross && inner ? kErrorCross : kErrorRed);
    }
  }
}

}  // namespace

void DrawMessageBox(const MessageBoxModel& model, BitmapView target, TextPainter& painter) {
  FillRect(target, {0, 0, target.width - 1, target.height - 1}, kButtonFace);
  if (model.Icon() == MessageIcon::Error) DrawErrorIcon(target, model.IconBox());
  painter.SetFontSize(kMessageFontPoints);
  painter.SetColour(kTextColour);
  int32_t y = model.TextBox().top;
  for (const std::string& line : model.Lines()) {
    painter.DrawText(target, model.TextBox().left, y, line);
    y += model.LineHeight();
  }
  // The one button is the default and has the focus.
  DrawPushButton(target, painter, BoxRect(model.OkBox()), kMessageOkCaption, model.OkPushed(), true);
}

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
