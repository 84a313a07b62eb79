// Keys as the models take them: the prompt gets a key's text as Windows-1252 characters and its
// editing keys apart, as the other drawn front end gives them.
#include "drawn_dialogs.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <optional>

#include "controls/classic_controls.h"
#include "controls/message_box_picture.h"
#include "controls/prompt_picture.h"
#include "dialog_window.h"
#include "dialogs/password_prompt_model.h"
#include "text/code_page.h"

namespace calyx::wayland {
namespace {

// Turns xkb keys and pointer events into calls on a prompt or message box model, and shows that
// model in a DialogWindow until it is answered or closed. Ask and ShowBox build the model, picture
// and window on their stacks and hand Run the handlers; Run pushes these on modal_ and enters the
// event loop again. TakePointer and TakeKey then send input to the last entry of modal_, whose
// handler changes the model and redraws. The entries refer to objects on those stacks, so each
// must be popped before its dialog's function returns.
std::optional<PromptKey> PromptKeyOf(xkb_keysym_t sym) {
  switch (sym) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return PromptKey::Enter;
    case XKB_KEY_Escape:
      return PromptKey::Escape;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
      return PromptKey::Tab;
    case XKB_KEY_space:
      return PromptKey::Space;
    case XKB_KEY_Left:
      return PromptKey::Left;
    case XKB_KEY_Right:
      return PromptKey::Right;
    case XKB_KEY_Home:
      return PromptKey::Home;
    case XKB_KEY_End:
      return PromptKey::End;
    case XKB_KEY_BackSpace:
      return PromptKey::Backspace;
    case XKB_KEY_Delete:
      return PromptKey::Delete;
    default:
      return std::nullopt;
  }
}

std::optional<MessageKey> MessageKeyOf(xkb_keysym_t sym) {
  switch (sym) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return MessageKey::Enter;
    case XKB_KEY_space:
      return MessageKey::Space;
    case XKB_KEY_Escape:
      return MessageKey::Escape;
    default:
      return std::nullopt;
  }
}

template <typename Model>
void PassPointer(Model& model, PointerAction action, int32_t x, int32_t y) {
  switch (action) {
    case PointerAction::Down:
      model.MouseDown(x, y);
      break;
    case PointerAction::Move:
      model.MouseMove(x, y);
      break;
    case PointerAction::Up:
      model.MouseUp(x, y);
      break;
  }
}

}  // namespace

PromptAnswer DrawnDialogs::Ask(std::string_view prompt) {
  PasswordPromptModel model(prompt);
  Image pixels(kPromptClientWidth, kPromptClientHeight);
  DialogWindow window(connection_, loop_, painter_, kPromptCaption, {kPromptClientWidth, kPromptClientHeight},
                      place_(), [&model] { model.Close(); });
  auto key = [&model](const KeyEvent& key) {
    const xkb_keysym_t lower = xkb_keysym_to_lower(key.sym);
    // The keysyms of a to z equal their ASCII codes, so the cast keeps the letter, and Shift makes
    // no difference: Alt+P and Alt+Shift+P both give 0x70. The return keeps the letter from being
    // typed as well.
    if (key.alt && lower >= XKB_KEY_a && lower <= XKB_KEY_z) {
      model.AltCharacter(static_cast<uint8_t>(lower));
      return;
    }
    if (const auto prompt_key = PromptKeyOf(key.sym)) model.Key(*prompt_key, key.shift);
    if (key.alt) return;  // Alt with another key types nothing
    // A key can count twice: Space has been given as PromptKey::Space and now comes as character
    // 0x20 too, while Enter, Backspace and Delete have no text left here. The cast keeps
    // characters above 0x7F, such as 0xFC, from turning negative.
    for (const char c : Windows1252FromUtf8(DescribeXkbKey(key.sym, key.text, key.ctrl).text)) {
      model.Character(static_cast<uint8_t>(c));
    }
  };
  Run(
      {window.surface(), window.client_left(), window.client_top(),
       [&model](PointerAction action, int32_t x, int32_t y) { PassPointer(model, action, x, y); },
       key},
      [&] {
        DrawPrompt(model, pixels.view(), painter_);
        window.Show(pixels.view());
      },
      [&model] { return model.Answer().has_value(); });
  // Run comes back only when Answer() holds a value, so there is one to take.
  return *model.Answer();
}

void DrawnDialogs::ShowBox(std::string_view caption, std::string_view text, MessageIcon icon) {
  // Set before the model is built, because the model measures its lines with this painter, and the
  // picture and window take their size from the model.
  painter_.SetFontSize(kMessageFontPoints);
  MessageBoxModel model(
      text, icon, [this](std::string_view line) { return MeasureText(painter_, line).width; }, painter_.FontHeight());
  Image pixels(model.ClientWidth(), model.ClientHeight());
  DialogWindow window(connection_, loop_, painter_, caption, {model.ClientWidth(), model.ClientHeight()}, place_(),
                      [&model] { model.Close(); });
  Run(
      {window.surface(), window.client_left(), window.client_top(),
       [&model](PointerAction action, int32_t x, int32_t y) { PassPointer(model, action, x, y); },
       [&model](const KeyEvent& key) {
         if (const auto message_key = MessageKeyOf(key.sym)) model.Key(*message_key);
       }},
      [&] {
        DrawMessageBox(model, pixels.view(), painter_);
        window.Show(pixels.view());
      },
      [&model] { return model.Closed(); });
}

void DrawnDialogs::Run(Modal modal, const std::function<void()>& draw, const std::function<bool()>& done) {
  // Each input redraws the picture, which the model may have changed.
  Modal shown{modal.surface, modal.client_left, modal.client_top,
              [&](PointerAction action, int32_t x, int32_t y) {
                // The input that finishes the dialog is not drawn, since the window is about to
                // go.
                modal.pointer(action, x, y);
                if (!done()) draw();
              },
              [&](const KeyEvent& key) {
                modal.key(key);
                if (!done()) draw();
              }};
  modal_.push_back(shown);
  draw();
  // Dialogs nest: if this one is done while a later one still runs inside it, it ends only after
  // the later one has returned.
  loop_.Run(done);
  modal_.pop_back();
}

bool DrawnDialogs::TakePointer(wl_surface* surface, PointerAction action, int32_t x, int32_t y) {
  if (modal_.empty()) return false;
  const Modal modal = modal_.back();  // the handler may close the dialog
  // Input on another surface is dropped, yet still reported as taken. With the client area at 4,
  // 23, a press at 104, 73 reaches the model as 100, 50.
  if (surface == modal.surface) modal.pointer(action, x - modal.client_left, y - modal.client_top);
  return true;
}

bool DrawnDialogs::TakeKey(const KeyEvent& key) {
  if (modal_.empty()) return false;
  // A copy here too: a handler that opens another dialog grows modal_, which may move its entries.
  const Modal modal = modal_.back();
  modal.key(key);
  return true;
}

bool DrawnDialogs::PointerShown(const wl_surface* surface) const {
  for (const Modal& modal : modal_) {
    if (modal.surface == surface) return true;
  }
  return false;
}

}  // namespace calyx::wayland
