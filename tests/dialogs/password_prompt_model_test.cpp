// The prompt window's model driven by scripts of input, as a front end that draws the prompt feeds
// it: typing, the caret, the focus and tab order, Enter, Esc, the buttons and the close button.
#include "dialogs/password_prompt_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace calyx {
namespace {

using namespace std::string_literals;

struct Type {
  std::string text;
};
struct Press {
  PromptKey key;
  bool shift = false;
};
struct Alt {
  char letter;
};
struct Click {
  int32_t downX, downY, upX, upY;
};
struct CloseBox {};
using Step = std::variant<Type, Press, Alt, Click, CloseBox>;

void Feed(PasswordPromptModel& model, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (const auto* t = std::get_if<Type>(&step)) {
      for (char c : t->text) model.Character(static_cast<uint8_t>(c));
    } else if (const auto* p = std::get_if<Press>(&step)) {
      model.Key(p->key, p->shift);
    } else if (const auto* a = std::get_if<Alt>(&step)) {
      model.AltCharacter(static_cast<uint8_t>(a->letter));
    } else if (const auto* c = std::get_if<Click>(&step)) {
      model.MouseDown(c->downX, c->downY);
      model.MouseMove(c->upX, c->upY);
      model.MouseUp(c->upX, c->upY);
    } else {
      model.Close();
    }
  }
}

constexpr Press kEnter{PromptKey::Enter};
constexpr Press kTab{PromptKey::Tab};
constexpr Press kBackTab{PromptKey::Tab, true};
constexpr Click kClickOk{80, 70, 80, 70};
constexpr Click kClickCancel{150, 70, 200, 85};

TEST(PasswordPromptModel, AnswersAsItsButtonsAndKeysSay) {
  const PromptAnswer ok{PromptResult::Ok, "secret"};
  const PromptAnswer cancel{PromptResult::Cancel, {}};
  const PromptAnswer closed{PromptResult::Closed, {}};
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::optional<PromptAnswer> expected;
  } cases[] = {
      {"Enter in the edit box", {Type{"secret"}, kEnter}, ok},
      {"Esc does nothing", {Type{"secret"}, Press{PromptKey::Escape}}, std::nullopt},
      {"Enter on the focused OK", {Type{"secret"}, kTab, kEnter}, ok},
      {"Space on the focused OK", {Type{"secret"}, kTab, Press{PromptKey::Space}}, ok},
      {"Enter on the focused Cancel", {Type{"secret"}, kTab, kTab, kEnter}, cancel},
      {"Shift+Tab from the edit box goes to Cancel", {Type{"secret"}, kBackTab, Press{PromptKey::Space}}, cancel},
      {"Tab wraps back to the edit box", {Type{"secret"}, kTab, kTab, kTab, kEnter}, ok},
      {"clicked OK", {Type{"secret"}, kClickOk}, ok},
      {"clicked Cancel", {Type{"secret"}, kClickCancel}, cancel},
      {"pressed on OK, released off it", {Type{"secret"}, Click{80, 70, 80, 95}}, std::nullopt},
      {"pressed on OK, released on Cancel", {Type{"secret"}, Click{80, 70, 150, 70}}, std::nullopt},
      {"pressed beside the buttons, released on OK", {Type{"secret"}, Click{140, 70, 80, 70}}, std::nullopt},
      {"the close button", {Type{"secret"}, CloseBox{}}, closed},
      {"nothing after the close button", {CloseBox{}, Type{"x"}, kEnter}, closed},
      {"Alt with OK's letter", {Type{"secret"}, Alt{'o'}}, ok},
      {"Alt with Cancel's letter", {Type{"secret"}, Alt{'C'}}, cancel},
      {"Cancel's letter on a focused button", {Type{"secret"}, kTab, Type{"c"}}, cancel},
      {"other letters on a focused button", {Type{"secret"}, kTab, Type{"x"}, kEnter}, ok},
      {"a click on the edit box, then Enter", {Type{"secret"}, kTab, Click{20, 40, 20, 40}, kEnter}, ok},
  };
  for (const auto& c : cases) {
    PasswordPromptModel model("Inserisci la password corrente:");
    Feed(model, c.steps);
    ASSERT_EQ(model.Answer().has_value(), c.expected.has_value()) << c.what;
    if (c.expected) {
      EXPECT_EQ(model.Answer()->result, c.expected->result) << c.what;
      EXPECT_EQ(model.Answer()->text, c.expected->text) << c.what;
    }
  }
}

TEST(PasswordPromptModel, EditsTheTextAtTheCaret) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::string text;
    size_t caret;
  } cases[] = {
      {"at most eight characters", {Type{"abcdefghij"}}, "abcdefgh", 8},
      {"control characters are not inserted", {Type{"a\b\t\r\x1B\x7F" "b"}}, "ab", 2},
      {"Windows-1252 bytes are characters", {Type{"\xE9\xFF\xA0"}}, "\xE9\xFF\xA0", 3},
      {"a blank is a character", {Type{"a b"}}, "a b", 3},
      {"Backspace before the caret", {Type{"abcd"}, Press{PromptKey::Left}, Press{PromptKey::Left},
                                      Press{PromptKey::Backspace}}, "acd", 1},
      {"Delete after the caret", {Type{"abcd"}, Press{PromptKey::Home}, Press{PromptKey::Delete}}, "bcd", 0},
      {"insert in the middle", {Type{"ad"}, Press{PromptKey::Left}, Type{"bc"}}, "abcd", 3},
      {"End, then type", {Type{"ab"}, Press{PromptKey::Home}, Press{PromptKey::End}, Type{"c"}}, "abc", 3},
      {"the caret stops at both ends", {Type{"ab"}, Press{PromptKey::Right}, Press{PromptKey::Home},
                                        Press{PromptKey::Left}, Press{PromptKey::Backspace}}, "ab", 0},
      {"a full box takes no more, even in the middle", {Type{"abcdefgh"}, Press{PromptKey::Home}, Type{"x"}},
       "abcdefgh", 0},
      {"entered by Tab, the whole text is selected and typing replaces it",
       {Type{"abcdefgh"}, kTab, kBackTab, Type{"z"}}, "z", 1},
      {"Backspace erases the selection", {Type{"abc"}, kTab, kBackTab, Press{PromptKey::Backspace}}, "", 0},
      {"Left leaves the selection at its start", {Type{"abc"}, kTab, kBackTab, Press{PromptKey::Left}, Type{"x"}},
       "xabc", 1},
      {"entered by a click, nothing is selected", {Type{"abc"}, kTab, Click{20, 40, 20, 40}, Type{"d"}}, "abcd", 4},
      {"keys on a focused button leave the text", {Type{"abc"}, kTab, Press{PromptKey::Backspace}}, "abc", 3},
  };
  for (const auto& c : cases) {
    PasswordPromptModel model("p");
    Feed(model, c.steps);
    EXPECT_FALSE(model.Answer().has_value()) << c.what;
    EXPECT_EQ(model.Text(), c.text) << c.what;
    EXPECT_EQ(model.ShownText(), std::string(c.text.size(), '*')) << c.what;
    EXPECT_EQ(model.Caret(), c.caret) << c.what;
  }
}

TEST(PasswordPromptModel, OpensWithTheLabelAndTheFocusOnTheEmptyEditBox) {
  PasswordPromptModel model("Verifica la nuova password:");
  EXPECT_EQ(model.Label(), "Verifica la nuova password:");
  EXPECT_EQ(model.Focus(), PromptControl::E_PW);
  EXPECT_EQ(model.Text(), "");
  EXPECT_FALSE(model.AllSelected());
  Feed(model, {kTab});
  EXPECT_EQ(model.Focus(), PromptControl::B_OK);
  Feed(model, {kTab});
  EXPECT_EQ(model.Focus(), PromptControl::B_Cancel);
}

TEST(PasswordPromptModel, AButtonLooksPushedWhileHeldWithThePointerOverIt) {
  PasswordPromptModel model("p");
  model.MouseDown(150, 70);
  EXPECT_EQ(model.Focus(), PromptControl::B_Cancel);
  EXPECT_EQ(model.Pushed(), PromptControl::B_Cancel);
  model.MouseMove(150, 95);
  EXPECT_EQ(model.Pushed(), PromptControl::None);
  model.MouseMove(160, 80);
  EXPECT_EQ(model.Pushed(), PromptControl::B_Cancel);
  model.MouseUp(160, 80);
  EXPECT_EQ(model.Pushed(), PromptControl::None);
  ASSERT_TRUE(model.Answer().has_value());
  EXPECT_EQ(model.Answer()->result, PromptResult::Cancel);
}

TEST(PasswordPromptModel, ControlsLieWhereTheWindowPutsThem) {
  const struct {
    int32_t x, y;
    PromptControl expected;
  } cases[] = {
      {8, 8, PromptControl::L_1},       {264, 20, PromptControl::L_1},       {8, 32, PromptControl::E_PW},
      {264, 52, PromptControl::E_PW},   {265, 40, PromptControl::None},      {72, 64, PromptControl::B_OK},
      {136, 88, PromptControl::B_OK},   {137, 70, PromptControl::None},      {144, 64, PromptControl::B_Cancel},
      {208, 88, PromptControl::B_Cancel}, {208, 89, PromptControl::None},    {7, 40, PromptControl::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PasswordPromptModel::ControlAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
  for (const PromptBox& box : {kL_1, kE_PW, kB_OK, kB_Cancel}) {
    EXPECT_LE(box.left + box.width, kPromptClientWidth);
    EXPECT_LE(box.top + box.height, kPromptClientHeight);
  }
}

}  // namespace
}  // namespace calyx
