// The prompt window's behaviour. Neither button is the default or the cancel button, so Enter acts
// through the edit box's key handler or on a focused button, and Esc does nothing.
#include "dialogs/password_prompt_model.h"

#include <algorithm>
#include <iterator>

namespace calyx {

namespace {

// Turns keys, characters and mouse input into edits of the text, moves of the focus and finally
// one answer. Clicks, letters and keys on a focused button meet in Press, which sets answer_; from
// then on the input handlers return at once, so the first answer stands. The caret stays between 0
// and the text's length, and a full selection exists only while the text is not empty. Tab walks
// this array, whose entries are the only controls that ever get the focus.
constexpr PromptControl kTabOrder[] = {PromptControl::E_PW, PromptControl::B_OK, PromptControl::B_Cancel};
constexpr size_t kTabCount = std::size(kTabOrder);

bool IsControlCharacter(uint8_t c) { return c < 32 || c == 127; }

// The button whose caption marks this letter with "&".
PromptControl MnemonicButton(uint8_t c) {
  switch (c) {
    case 'O':
    case 'o':
      return PromptControl::B_OK;
    case 'C':
    case 'c':
      return PromptControl::B_Cancel;
    default:
      return PromptControl::None;
  }
}

bool IsButton(PromptControl control) { return control == PromptControl::B_OK || control == PromptControl::B_Cancel; }

}  // namespace

PasswordPromptModel::PasswordPromptModel(std::string_view prompt) : label_(prompt) {}

PromptControl PasswordPromptModel::ControlAt(int32_t x, int32_t y) {
  // The four boxes do not overlap, so their order here does not matter; a point in a gap, such as
  // x = 140 between the buttons, gives None.
  for (const PromptBox& box : {kL_1, kE_PW, kB_OK, kB_Cancel}) {
    if (box.Contains(x, y)) return box.control;
  }
  return PromptControl::None;
}

// pressed_ is kept while the pointer is off the button, so moving back shows it pushed in again.
PromptControl PasswordPromptModel::Pushed() const {
  return pointer_on_pressed_ ? pressed_ : PromptControl::None;
}

// The answer takes the text as it stands, even when empty; cancelling carries none.
void PasswordPromptModel::B_OKClick() { answer_ = PromptAnswer{PromptResult::Ok, text_}; }

void PasswordPromptModel::B_CancelClick() { answer_ = PromptAnswer{PromptResult::Cancel, {}}; }

// None and the other controls do nothing, so callers can pass MnemonicButton's result on untested.
void PasswordPromptModel::Press(PromptControl button) {
  if (button == PromptControl::B_OK) B_OKClick();
  if (button == PromptControl::B_Cancel) B_CancelClick();
}

void PasswordPromptModel::SetFocusByKeyboard(PromptControl control) {
  focus_ = control;
  // An edit box entered from the keyboard selects its whole text.
  all_selected_ = control == PromptControl::E_PW && !text_.empty();
  if (all_selected_) caret_ = text_.size();
}

void PasswordPromptModel::EraseSelection() {
  text_.clear();
  caret_ = 0;
  all_selected_ = false;
}

void PasswordPromptModel::Character(uint8_t c) {
  if (answer_) return;
  if (IsButton(focus_)) {
    // With a button focused, a letter acts as a shortcut or is dropped; it never reaches the text.
    Press(MnemonicButton(c));
    return;
  }
  if (focus_ != PromptControl::E_PW || IsControlCharacter(c)) return;
  // Must come before the length test: a full text that is selected would otherwise refuse the
  // character meant to replace it.
  if (all_selected_) EraseSelection();
  if (text_.size() >= kPasswordMaxLength) return;
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), static_cast<char>(c));
  ++caret_;
}

void PasswordPromptModel::AltCharacter(uint8_t c) {
  if (answer_) return;
  Press(MnemonicButton(c));
}

void PasswordPromptModel::Key(PromptKey key, bool shift) {
  if (answer_) return;
  if (key == PromptKey::Tab) {
    size_t at = 0;
    while (at < kTabCount && kTabOrder[at] != focus_) ++at;
    // Going back adds kTabCount - 1 because the unsigned index cannot go below zero: from E_PW, (0
    // + 2) % 3 = 2 is B_Cancel.
    at = shift ? (at + kTabCount - 1) % kTabCount : (at + 1) % kTabCount;
    SetFocusByKeyboard(kTabOrder[at]);
    return;
  }
  if (IsButton(focus_)) {
    // Space is a press only here; in the edit box this key does nothing and a blank comes in
    // through Character.
    if (key == PromptKey::Enter || key == PromptKey::Space) Press(focus_);
    return;
  }
  switch (key) {
    case PromptKey::Enter:
      B_OKClick();
      break;
    case PromptKey::Left:
      // With everything selected, Left drops the selection and goes to its start, as Right goes to
      // its end.
      caret_ = all_selected_ ? 0 : (caret_ > 0 ? caret_ - 1 : 0);
      all_selected_ = false;
      break;
    case PromptKey::Right:
      caret_ = all_selected_ ? text_.size() : std::min(caret_ + 1, text_.size());
      all_selected_ = false;
      break;
    case PromptKey::Home:
      caret_ = 0;
      all_selected_ = false;
      break;
    case PromptKey::End:
      caret_ = text_.size();
      all_selected_ = false;
      break;
    case PromptKey::Backspace:
      if (all_selected_) {
        EraseSelection();
      } else if (caret_ > 0) {
        // Steps back first, then erases there: "abc" with the caret at 2 becomes "ac" with the
        // caret at 1.
        text_.erase(--caret_, 1);
      }
      break;
    case PromptKey::Delete:
      if (all_selected_) {
        EraseSelection();
      } else if (caret_ < text_.size()) {
        // The caret stays put, as the following text moves up to it.
        text_.erase(caret_, 1);
      }
      break;
    default:
      break;
  }
}

void PasswordPromptModel::MouseDown(int32_t x, int32_t y) {
  if (answer_) return;
  const PromptControl control = ControlAt(x, y);
  if (control == PromptControl::E_PW) {
    focus_ = control;
    all_selected_ = false;
  } else if (IsButton(control)) {
    // The focus moves on the press already, and stays even if the release misses the button.
    focus_ = control;
    pressed_ = control;
    pointer_on_pressed_ = true;
  }
}

void PasswordPromptModel::MouseMove(int32_t x, int32_t y) {
  if (answer_ || pressed_ == PromptControl::None) return;
  pointer_on_pressed_ = ControlAt(x, y) == pressed_;
}

void PasswordPromptModel::MouseUp(int32_t x, int32_t y) {
  if (answer_) return;
  // Copied because the press state is cleared before the release is judged, so a missed release
  // leaves nothing held.
  const PromptControl pressed = pressed_;
  pressed_ = PromptControl::None;
  pointer_on_pressed_ = false;
  if (pressed != PromptControl::None && ControlAt(x, y) == pressed) Press(pressed);
}

void PasswordPromptModel::Close() {
  if (answer_) return;
  answer_ = PromptAnswer{PromptResult::Closed, {}};
}

}  // namespace calyx
