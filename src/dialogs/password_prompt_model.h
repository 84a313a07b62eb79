// The password prompt window TFormPW as a model on plain data: its geometry, the edit box's text and
// caret, the focus and the buttons. A front end that draws its own prompt feeds it the window's input
// and draws from it; a native dialog is laid out from the same constants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/control_place.h"
#include "settings/password.h"

namespace calyx {

inline constexpr std::string_view kPromptCaption = "Password";
inline constexpr int32_t kPromptClientWidth = 272;
inline constexpr int32_t kPromptClientHeight = 98;
inline constexpr std::string_view kPromptFontName = "MS Sans Serif";
inline constexpr int32_t kPromptFontPoints = 8;
inline constexpr int32_t kPromptFontPixels = 11;
inline constexpr std::string_view kOkCaption = "&OK";
inline constexpr std::string_view kCancelCaption = "&Cancel";
// Each character of the edit box is shown as this one.
inline constexpr char kPasswordChar = '*';

enum class PromptControl : uint8_t { None, L_1, E_PW, B_OK, B_Cancel };

using PromptBox = ControlPlace<PromptControl>;

inline constexpr PromptBox kL_1{{8, 8, 257, 13}, PromptControl::L_1};
inline constexpr PromptBox kE_PW{{8, 32, 257, 21}, PromptControl::E_PW};
inline constexpr PromptBox kB_OK{{72, 64, 65, 25}, PromptControl::B_OK};
inline constexpr PromptBox kB_Cancel{{144, 64, 65, 25}, PromptControl::B_Cancel};

// Keys that act without producing a character (Enter and Space act on a focused button).
enum class PromptKey : uint8_t { Enter, Escape, Tab, Space, Left, Right, Home, End, Backspace, Delete };

class PasswordPromptModel {
 public:
  // prompt: L_1's text. The edit box has the focus and is empty.
  explicit PasswordPromptModel(std::string_view prompt);

  // A typed character, a Windows-1252 byte; control characters are not inserted. Goes to the edit box
  // when it has the focus (at most kPasswordMaxLength characters; a keyboard focus entry selected all
  // of it, so typing replaces it). On a focused button, the letter of a caption's "&" presses that
  // button, as Alt with the letter does anywhere (AltCharacter).
  void Character(uint8_t c);
  void AltCharacter(uint8_t c);
  // shift: Shift held (Tab goes back through the order E_PW, B_OK, B_Cancel).
  void Key(PromptKey key, bool shift = false);
  // The left button, in client coordinates. A button is clicked when it is pressed and released on
  // it; a press on the edit box gives it the focus.
  void MouseDown(int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  // The title bar's close button (or the system's close command): closed with no answer.
  void Close();

  // The control at a client point.
  static PromptControl ControlAt(int32_t x, int32_t y);

  const std::string& Label() const { return label_; }
  const std::string& Text() const { return text_; }
  // What the edit box shows: one kPasswordChar per character.
  std::string ShownText() const { return std::string(text_.size(), kPasswordChar); }
  // Characters before the caret.
  size_t Caret() const { return caret_; }
  // The whole text is selected (after a keyboard focus entry), drawn highlighted.
  bool AllSelected() const { return all_selected_; }
  PromptControl Focus() const { return focus_; }
  // The button drawn pushed in: the left button held on it and the pointer over it.
  PromptControl Pushed() const;
  // Once set, the window closes and no input changes anything any more.
  const std::optional<PromptAnswer>& Answer() const { return answer_; }

 private:
  void B_OKClick();
  void B_CancelClick();
  void Press(PromptControl button);
  void SetFocusByKeyboard(PromptControl control);
  void EraseSelection();

  std::string label_;
  std::string text_;
  size_t caret_ = 0;
  bool all_selected_ = false;
  PromptControl focus_ = PromptControl::E_PW;
  PromptControl pressed_ = PromptControl::None;
  bool pointer_on_pressed_ = false;
  std::optional<PromptAnswer> answer_;
};

}  // namespace calyx
