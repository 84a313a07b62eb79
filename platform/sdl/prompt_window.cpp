// SDL input turned into the prompt model's events, and the model drawn after each of them.
#include "prompt_window.h"

#include <optional>

#include "controls/classic_controls.h"
#include "controls/prompt_picture.h"
#include "surface_presenter.h"
#include "text/code_page.h"

namespace calyx::sdl {
namespace {


std::optional<PromptKey> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return PromptKey::Enter;
    case SDLK_ESCAPE:
      return PromptKey::Escape;
    case SDLK_TAB:
      return PromptKey::Tab;
    case SDLK_SPACE:
      return PromptKey::Space;
    case SDLK_LEFT:
      return PromptKey::Left;
    case SDLK_RIGHT:
      return PromptKey::Right;
    case SDLK_HOME:
      return PromptKey::Home;
    case SDLK_END:
      return PromptKey::End;
    case SDLK_BACKSPACE:
      return PromptKey::Backspace;
    case SDLK_DELETE:
      return PromptKey::Delete;
    default:
      return std::nullopt;
  }
}

}  // namespace

PromptAnswer PromptWindow::Ask(std::string_view prompt) {
  PasswordPromptModel model(prompt);
  SDL_Window* had_focus = SDL_GetKeyboardFocus();
  SDL_Window* window = SDL_CreateWindow(std::string(kPromptCaption).c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kPromptClientWidth, kPromptClientHeight,
                                        SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  if (window == nullptr) return {};
  Image pixels(kPromptClientWidth, kPromptClientHeight);
  const auto redraw = [&] {
    DrawPrompt(model, pixels.view(), painter_);
    PresentWhole(window, pixels.view());
  };
  const uint32_t id = SDL_GetWindowID(window);
  loop_.Listen(id, [&](const SDL_Event& event) {
    Handle(event, model);
    redraw();
  });
  loop_.PushModal(id);
  redraw();
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  loop_.Run([&] { return model.Answer().has_value(); });
  loop_.PopModal();
  loop_.Forget(id);
  SDL_DestroyWindow(window);
  // As a modal window gives the focus back to the window it came from.
  if (had_focus != nullptr) SDL_SetWindowInputFocus(had_focus);
  pointer_shown_(false);
  return *model.Answer();
}

void PromptWindow::Handle(const SDL_Event& event, PasswordPromptModel& model) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      // Alt with a letter is a mnemonic, not typing.
      if ((SDL_GetModState() & KMOD_ALT) != 0) break;
      for (const uint8_t c : Windows1252FromUtf8(event.text.text)) model.Character(c);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      if ((event.key.keysym.mod & KMOD_ALT) != 0 && key >= SDLK_a && key <= SDLK_z) {
        model.AltCharacter(static_cast<uint8_t>(key));
      } else if (const auto prompt_key = KeyOf(key)) {
        model.Key(*prompt_key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
      }
      break;
    }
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
      break;
    default:
      break;
  }
}

}  // namespace calyx::sdl
