// The box's layout: the icon at the top left, the text beside it, OK centred under both.
#include "dialogs/message_box_model.h"

#include <algorithm>

namespace calyx {
namespace {

// Splits a word that alone is wider than maxWidth where it must (at least one character a line).
void BreakWord(std::string_view word, const std::function<int32_t(std::string_view)>& measure, int32_t maxWidth,
               std::vector<std::string>& lines) {
  while (!word.empty()) {
    // Starting at one takes a character even when it alone is too wide; with zero the loop would
    // never end.
    size_t fits = 1;
    while (fits < word.size() && measure(word.substr(0, fits + 1)) <= maxWidth) ++fits;
    lines.emplace_back(word.substr(0, fits));
    word.remove_prefix(fits);
  }
}

}  // namespace

// Fills each line greedily, measuring the whole joined candidate rather than adding up word
// widths. Empty text still gives one empty line.
std::vector<std::string> BreakLines(std::string_view text, const std::function<int32_t(std::string_view)>& measure,
                                    int32_t maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test includes the end, so a closing line break yields a last empty line: "a\n" gives "a",
  // then start is 2, equal to the size, and "" follows.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    // Takes the carriage return off a CR LF ending, so that it is neither measured nor drawn.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    std::string line;
    size_t word_start = 0;
    // Remembered to tell a paragraph that has added no line from one whose last word was broken up
    // and stored already.
    const size_t before = lines.size();
    while (word_start <= paragraph.size()) {
      size_t word_end = paragraph.find(' ', word_start);
      if (word_end == std::string_view::npos) word_end = paragraph.size();
      const std::string_view word = paragraph.substr(word_start, word_end - word_start);
      // Two blanks in a row give an empty word, so both stay within a line, while blanks at a
      // line's start vanish because the line is still empty.
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (measure(joined) <= maxWidth) {
        line = joined;
      } else {
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (measure(word) <= maxWidth) {
          line = word;
        } else {
          // Stores the last piece as a line too, so the next word begins a new line instead of
          // joining it.
          BreakWord(word, measure, maxWidth, lines);
        }
      }
      word_start = word_end + 1;
    }
    // An empty paragraph still takes its line.
    if (!line.empty() || lines.size() == before) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

MessageBoxModel::MessageBoxModel(std::string_view text, MessageIcon icon,
                                 const std::function<int32_t(std::string_view)>& measure, int32_t lineHeight)
    : lines_(BreakLines(text, measure, kMessageTextMaxWidth)), line_height_(lineHeight), icon_(icon) {
  int32_t text_width = 0;
  for (const std::string& line : lines_) text_width = std::max(text_width, measure(line));
  const int32_t text_height = static_cast<int32_t>(lines_.size()) * lineHeight;
  const bool with_icon = icon != MessageIcon::None;
  const int32_t text_left = kMessageMargin + (with_icon ? kMessageIconSize + kMessageMargin : 0);
  const int32_t top_part = std::max(text_height, with_icon ? kMessageIconSize : 0);
  // The text stands level with the icon's middle when it is shorter than the icon.
  const int32_t text_top = kMessageMargin + (top_part - text_height) / 2;
  // Short text without an icon meets the minimum: a width of 40 needs 62 and the button 97, so the
  // box is 120 wide.
  width_ = std::max({text_left + text_width + kMessageMargin, kMessageButtonWidth + 2 * kMessageMargin,
                     kMessageMinClientWidth});
  const int32_t button_top = kMessageMargin + top_part + kMessageMargin;
  height_ = button_top + kMessageButtonHeight + kMessageMargin;
  text_box_ = {{text_left, text_top, text_width, text_height}, MessageControl::Text};
  icon_box_ = {{kMessageMargin, kMessageMargin, with_icon ? kMessageIconSize : 0,
               with_icon ? kMessageIconSize : 0}, MessageControl::Icon};
  ok_box_ = {{(width_ - kMessageButtonWidth) / 2, button_top, kMessageButtonWidth,
             kMessageButtonHeight}, MessageControl::B_OK};
}

void MessageBoxModel::Key(MessageKey) { closed_ = true; }

// A press elsewhere leaves pressed_ false, so dragging onto OK and releasing there does not close
// the box.
void MessageBoxModel::MouseDown(int32_t x, int32_t y) {
  pressed_ = ok_box_.Contains(x, y);
  pointer_on_ok_ = pressed_;
}

// Follows the pointer even with no button held; OkPushed needs both flags, so this alone never
// shows OK pushed in.
void MessageBoxModel::MouseMove(int32_t x, int32_t y) { pointer_on_ok_ = ok_box_.Contains(x, y); }

void MessageBoxModel::MouseUp(int32_t x, int32_t y) {
  // Tests the release point itself and does not rely on an earlier MouseMove.
  if (pressed_ && ok_box_.Contains(x, y)) closed_ = true;
  pressed_ = false;
  pointer_on_ok_ = false;
}

}  // namespace calyx
