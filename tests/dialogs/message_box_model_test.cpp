// The drawn message box's model with a font of 6 pixels a character and 13 pixels a line: where its
// lines break, its layout with and without the icon, and what closes it.
#include "dialogs/message_box_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calyx {
namespace {

int32_t SixEach(std::string_view text) { return 6 * static_cast<int32_t>(text.size()); }

using Lines = std::vector<std::string>;

TEST(MessageBoxModel, LinesBreakAtLineBreaksThenAtBlanksThenInsideTooLongWords) {
  const struct {
    std::string text;
    int32_t maxWidth;
    Lines lines;
  } cases[] = {
      {"Password errata!", 400, {"Password errata!"}},
      {"one\r\ntwo\nthree", 400, {"one", "two", "three"}},
      {"aaa bbb ccc", 42, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 41, {"aaa", "bbb", "ccc"}},
      {"see /a/very/long/path here", 60, {"see", "/a/very/lo", "ng/path", "here"}},
      {"", 400, {""}},
      {"a\n\nb", 400, {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, SixEach, c.maxWidth), c.lines) << c.text;
}

TEST(MessageBoxModel, IconTextAndButtonAreLaidOutWithMargins) {
  const MessageBoxModel plain("Password errata!", MessageIcon::None, SixEach, 13);
  EXPECT_EQ(plain.TextBox().left, kMessageMargin);
  EXPECT_EQ(plain.TextBox().width, 96);
  EXPECT_EQ(plain.IconBox().width, 0);
  // Wide enough for the button with its margins; the button centred under the text.
  EXPECT_EQ(plain.ClientWidth(), 120);
  EXPECT_EQ(plain.OkBox().left, (120 - kMessageButtonWidth) / 2);
  EXPECT_EQ(plain.OkBox().top, 11 + 13 + 11);
  EXPECT_EQ(plain.ClientHeight(), 35 + kMessageButtonHeight + 11);

  const MessageBoxModel error("Invalid data type for 'Priority'.", MessageIcon::Error, SixEach, 13);
  EXPECT_EQ(error.IconBox().left, 11);
  EXPECT_EQ(error.IconBox().width, 32);
  EXPECT_EQ(error.TextBox().left, 11 + 32 + 11);
  EXPECT_EQ(error.TextBox().top, 11 + (32 - 13) / 2) << "a short text stands level with the icon";
  EXPECT_EQ(error.ClientWidth(), 54 + 6 * 33 + 11);
  EXPECT_EQ(error.OkBox().top, 11 + 32 + 11);

  const MessageBoxModel tall("a\nb\nc\nd", MessageIcon::Error, SixEach, 13);
  EXPECT_EQ(tall.TextBox().top, 11);
  EXPECT_EQ(tall.OkBox().top, 11 + 52 + 11);
}

TEST(MessageBoxModel, EveryKeyAnswersAndOkIsClickedOnlyByPressAndReleaseOnIt) {
  for (const MessageKey key : {MessageKey::Enter, MessageKey::Space, MessageKey::Escape}) {
    MessageBoxModel box("x", MessageIcon::None, SixEach, 13);
    box.Key(key);
    EXPECT_TRUE(box.Closed());
  }
  MessageBoxModel box("x", MessageIcon::None, SixEach, 13);
  const MessagePlace ok = box.OkBox();
  box.MouseDown(ok.left + 2, ok.top + 2);
  EXPECT_TRUE(box.OkPushed());
  box.MouseMove(0, 0);
  EXPECT_FALSE(box.OkPushed()) << "drawn raised while the pointer is off it";
  box.MouseUp(0, 0);
  EXPECT_FALSE(box.Closed());
  box.MouseDown(0, 0);
  box.MouseUp(ok.left + 2, ok.top + 2);
  EXPECT_FALSE(box.Closed()) << "pressed elsewhere";
  box.MouseDown(ok.left + 2, ok.top + 2);
  box.MouseUp(ok.left + ok.width - 1, ok.top + ok.height - 1);
  EXPECT_TRUE(box.Closed());
}

}  // namespace
}  // namespace calyx
