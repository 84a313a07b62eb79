// SDL input turned into the prompt model's events, and the model drawn after each of them.
#include "prompt_window.h"

#include <optional>

#include "controls/classic_controls.h"
#include "controls/prompt_picture.h"
#include "drawn_dialog.h"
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
  Image pixels(kPromptClientWidth, kPromptClientHeight);
  const bool shown = RunDrawnDialog(
      loop_, {kPromptCaption, kPromptClientWidth, kPromptClientHeight, above_,
              [&](SDL_Window*, const SDL_Event& event) { return Handle(event, model); },
              [&](SDL_Window* window) {
                DrawPrompt(model, pixels.view(), painter_);
                PresentWhole(window, pixels.view());
              },
              [&] { return model.Answer().has_value(); }, pointer_shown_});
  return shown ? *model.Answer() : PromptAnswer{};
}

bool PromptWindow::Handle(const SDL_Event& event, PasswordPromptModel& model) {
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
    default:
      return PassPointerEvent(event, model, pointer_shown_);
  }
  return true;
}

}  // namespace calyx::sdl
