// Keys pressed on a real xkb keymap (US layout) and the characters the core counts for them.
#include "key_description.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <initializer_list>

namespace calyx::wayland {
namespace {

constexpr xkb_keycode_t kOffset = 8;

class UsKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ASSERT_NE(keymap_, nullptr);
  }
  void TearDown() override {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }

  // Holds the modifiers down, then presses the key.
  int Typed(uint32_t key, std::initializer_list<uint32_t> held) {
    xkb_state* state = xkb_state_new(keymap_);
    for (uint32_t modifier : held) xkb_state_update_key(state, modifier + kOffset, XKB_KEY_DOWN);
    const KeyEvent event = ReadKey(state, key + kOffset);
    xkb_state_unref(state);
    return CharactersTyped(DescribeXkbKey(event.sym, event.text, event.ctrl));
  }

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
};

TEST_F(UsKeyboard, CharactersAndControlCharactersCountOnceModifiersAndMovesNot) {
  const struct {
    const char* name;
    uint32_t key;
    std::initializer_list<uint32_t> held;
    int typed;
  } cases[] = {
      {"a", KEY_A, {}, 1},
      {"Shift+a", KEY_A, {KEY_LEFTSHIFT}, 1},
      {"space", KEY_SPACE, {}, 1},
      {"Enter", KEY_ENTER, {}, 1},
      {"keypad Enter", KEY_KPENTER, {}, 1},
      {"Esc", KEY_ESC, {}, 1},
      {"Backspace", KEY_BACKSPACE, {}, 1},
      {"Tab", KEY_TAB, {}, 1},
      {"Shift+Tab", KEY_TAB, {KEY_LEFTSHIFT}, 1},
      {"Ctrl+c", KEY_C, {KEY_LEFTCTRL}, 1},
      {"Ctrl+Shift+c", KEY_C, {KEY_LEFTCTRL, KEY_LEFTSHIFT}, 1},
      {"Shift", KEY_LEFTSHIFT, {}, 0},
      {"Ctrl", KEY_LEFTCTRL, {}, 0},
      {"Alt", KEY_LEFTALT, {}, 0},
      {"Delete", KEY_DELETE, {}, 0},  // xkb types DEL for it; Windows types nothing
      {"Left", KEY_LEFT, {}, 0},
      {"F1", KEY_F1, {}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed(c.key, c.held), c.typed) << c.name;
}

}  // namespace
}  // namespace calyx::wayland
