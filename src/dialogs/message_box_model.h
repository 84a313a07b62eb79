// A plain message box as a model on plain data: its text broken into lines, the icon, the OK button,
// and the keys and clicks that close it. A front end that draws its own boxes feeds it the window's
// input and draws from it, so a box can stay open inside the saver's own loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/control_place.h"

namespace calyx {

enum class MessageIcon : uint8_t { None, Error };
enum class MessageControl : uint8_t { None, Text, Icon, B_OK };
using MessagePlace = ControlPlace<MessageControl>;

inline constexpr std::string_view kMessageOkCaption = "OK";
inline constexpr int32_t kMessageFontPoints = 8;
inline constexpr int32_t kMessageMargin = 11;
inline constexpr int32_t kMessageIconSize = 32;
inline constexpr int32_t kMessageButtonWidth = 75;
inline constexpr int32_t kMessageButtonHeight = 23;
// Lines are broken at blanks to stay within this width; a longer word is broken where it must.
inline constexpr int32_t kMessageTextMaxWidth = 400;
inline constexpr int32_t kMessageMinClientWidth = 120;

enum class MessageKey : uint8_t { Enter, Space, Escape };

class MessageBoxModel {
 public:
  // measure gives a text's width in pixels in the box's font, lineHeight the height of one line.
  MessageBoxModel(std::string_view text, MessageIcon icon, const std::function<int32_t(std::string_view)>& measure,
                  int32_t lineHeight);

  int32_t ClientWidth() const { return width_; }
  int32_t ClientHeight() const { return height_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t LineHeight() const { return line_height_; }
  MessageIcon Icon() const { return icon_; }
  const MessagePlace& TextBox() const { return text_box_; }
  const MessagePlace& IconBox() const { return icon_box_; }
  const MessagePlace& OkBox() const { return ok_box_; }

  // Enter, Space and Esc all answer the one button.
  void Key(MessageKey key);
  // The left button, in client coordinates: OK is clicked when pressed and released on it.
  void MouseDown(int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  // The title bar's close button or the system's close command.
  void Close() { closed_ = true; }

  // OK drawn pushed in: the left button held on it and the pointer over it.
  bool OkPushed() const { return pressed_ && pointer_on_ok_; }
  // Once set, the window closes.
  bool Closed() const { return closed_; }

 private:
  std::vector<std::string> lines_;
  int32_t line_height_;
  MessageIcon icon_;
  MessagePlace text_box_;
  MessagePlace icon_box_;
  MessagePlace ok_box_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool pressed_ = false;
  bool pointer_on_ok_ = false;
  bool closed_ = false;
};

// The text's lines as the box shows them: broken at line breaks, then at blanks to fit maxWidth.
std::vector<std::string> BreakLines(std::string_view text, const std::function<int32_t(std::string_view)>& measure,
                                    int32_t maxWidth);

}  // namespace calyx
