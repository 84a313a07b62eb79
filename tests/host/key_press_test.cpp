// The keys that count as activity, from the descriptions the front ends give.
#include "host/key_press.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(CharactersTyped, TextAndControlCharactersCountOtherKeysNot) {
  const struct {
    KeyDescription key;
    int typed;
  } cases[] = {
      {{"a"}, 1},
      {{"\xC3\xA8"}, 1},  // è, two bytes
      {{"ab"}, 2},        // an input method's text
      {{}, 0},            // Shift, an arrow
      {{{}, ControlKey::Enter}, 1},
      {{{}, ControlKey::Escape}, 1},
      {{{}, ControlKey::Backspace}, 1},
      {{{}, ControlKey::Tab}, 1},
      {{{}, ControlKey::None, true}, 1},  // Ctrl with a letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharactersTyped(c.key), c.typed) << c.key.text;
  }
}

TEST(DescribeWebKey, NamesOfControlKeysAndSingleCharacters) {
  const struct {
    const char* key;
    int typed;
  } cases[] = {{"a", 1},      {"\xE2\x82\xAC", 1}, {" ", 1},     {"Enter", 1}, {"Escape", 1}, {"Backspace", 1},
               {"Tab", 1},    {"Shift", 0},        {"Control", 0}, {"ArrowLeft", 0}, {"F1", 0},  {"", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CharactersTyped(DescribeWebKey(c.key)), c.typed) << c.key;
  }
}

}  // namespace
}  // namespace calyx
