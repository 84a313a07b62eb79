// The saver password's check and change against a scripted prompt and a recording message box.
#include "settings/password.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "settings/memory_store.h"
#include "settings/registry.h"
#include "text/scrambler.h"

namespace calyx {
namespace {

using namespace std::string_literals;

const std::string kCurrent = "Inserisci la password corrente:";
const std::string kNew = "Inserisci la nuova password:";
const std::string kVerify = "Verifica la nuova password:";
const std::string kWrong = "Password errata!";
const std::string kKey = RootedKey("Software\\Durnex\\Corvane Oriel Calyx");

PromptAnswer Ok(std::string text) {
  return {PromptResult::Ok, std::move(text)};
}
const PromptAnswer kCancel{PromptResult::Cancel, {}};
const PromptAnswer kClosed{PromptResult::Closed, {}};

class ScriptedPrompt : public PasswordPrompt {
 public:
  PromptAnswer Ask(std::string_view prompt) override {
    asked.emplace_back(prompt);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected prompt " << prompt;
      return kClosed;
    }
    PromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<PromptAnswer> answers;
  std::vector<std::string> asked;
};

class RecordingMessages : public AppMessageBox {
 public:
  void AppMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

class PasswordTest : public ::testing::Test {
 protected:
  void Store(const std::string& password) { RegWriteString(store, SettingsKey, kPasswordValue, Encoded(password)); }
  static std::string Encoded(const std::string& password) {
    return EncodeText(password, ScrambleKey, ScrambleAlphabet);
  }
  std::optional<std::string> StoredText() {
    const StoredValue* value = store.document().FindValue(kKey, "password");
    if (value == nullptr) {
      return std::nullopt;
    }
    return value->data.substr(0, value->data.find('\0'));
  }
  SaverPassword Password(bool systemLocksScreen = false) {
    return SaverPassword(store, prompt, messages, systemLocksScreen);
  }

  MemoryValueStore store;
  ScriptedPrompt prompt;
  RecordingMessages messages;
};

TEST_F(PasswordTest, NtFamilyNeverAsksNorReads) {
  Store("secret");
  store.document().SetValue(kKey, "password", {ValueType::Dword, "\1\0\0\0"s});
  EXPECT_TRUE(Password(/*systemLocksScreen=*/true).CheckPassword());
  EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(PasswordTest, NoPasswordPassesWithoutAPrompt) {
  const struct {
    const char* what;
    std::optional<StoredValue> stored;
  } cases[] = {
      {"missing", std::nullopt},
      {"empty text", StoredValue{ValueType::String, "\0"s}},
      {"no data", StoredValue{ValueType::String, ""}},
      {"one odd character", StoredValue{ValueType::String, "h\0"s}},
      {"cancel mark", StoredValue{ValueType::String, "\xFF\0"s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store = MemoryValueStore();
    if (c.stored) {
      store.document().SetValue(kKey, "password", *c.stored);
    }
    EXPECT_TRUE(Password().CheckPassword());
    EXPECT_TRUE(prompt.asked.empty());
  }
}

TEST_F(PasswordTest, CheckComparesTheAnswerExactly) {
  const struct {
    const char* what;
    std::string password;
    std::string before;  // EnteredPassword from an earlier prompt
    PromptAnswer answer;
    bool passes;
  } cases[] = {
      {"right", "Calyx", "", Ok("Calyx"), true},
      {"other case", "Calyx", "", Ok("calyx"), false},
      {"longer", "Calyx", "", Ok("Calyx1"), false},
      {"empty answer", "Calyx", "", Ok(""), false},
      {"cancel", "Calyx", "", kCancel, false},
      {"cancel when the password is the cancel mark", "\xFF", "", kCancel, true},
      {"closed: no answer yet counts as empty", "Calyx", "", kClosed, false},
      {"closed: the last answer counts", "Calyx", "Calyx", kClosed, true},
      {"high codes", "\xE9t\xE9", "", Ok("\xE9t\xE9"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.password);
    prompt.asked.clear();
    prompt.answers = {c.answer};
    SaverPassword password = Password();
    password.EnteredPassword = c.before;
    EXPECT_EQ(password.CheckPassword(), c.passes);
    EXPECT_EQ(prompt.asked, std::vector<std::string>{kCurrent});
    EXPECT_TRUE(messages.shown.empty());
  }
}

TEST_F(PasswordTest, OddStoredFormsDecodeAsTheScramblerSays) {
  // An extra last character is ignored; a character outside the alphabet counts with its code.
  const std::string stored = Encoded("Calyx") + std::string(1, ScrambleAlphabet[3]);
  store.document().SetValue(kKey, "password", {ValueType::String, stored + '\0'});
  prompt.answers = {Ok("Calyx")};
  EXPECT_TRUE(Password().CheckPassword());

  const std::string foreign = "z" + std::string(1, ScrambleAlphabet[0]);
  const std::string decoded = DecodeText(foreign, ScrambleKey, ScrambleAlphabet);
  store.document().SetValue(kKey, "password", {ValueType::String, foreign + '\0'});
  prompt.answers = {Ok(decoded)};
  EXPECT_TRUE(Password().CheckPassword());
}

TEST_F(PasswordTest, NonStringPasswordFailsThroughCheckAndChange) {
  store.document().SetValue(kKey, "password", {ValueType::Binary, "\1\2"s});
  EXPECT_THROW(Password().CheckPassword(), RegistryError);
  EXPECT_THROW(Password().ChangePassword(), RegistryError);
  EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(PasswordTest, ChangeFollowsItsPrompts) {
  const struct {
    const char* what;
    std::optional<std::string> before;  // nothing: no value stored
    std::vector<PromptAnswer> answers;
    std::vector<std::string> prompts;
    bool wrong;                          // "Password errata!" shown
    std::optional<std::string> after;   // the password stored afterwards
  } cases[] = {
      {"first password", std::nullopt, {Ok("abc"), Ok("abc")}, {kNew, kVerify}, false, "abc"},
      {"replaced", "old", {Ok("old"), Ok("new"), Ok("new")}, {kCurrent, kNew, kVerify}, false, "new"},
      {"wrong current", "old", {Ok("OLD")}, {kCurrent}, true, "old"},
      {"cancel at current", "old", {kCancel}, {kCurrent}, true, "old"},
      {"cancel mark current, cancel", "\xFF", {kCancel, Ok("n"), Ok("n")}, {kCurrent, kNew, kVerify}, false, "n"},
      {"verification differs", "old", {Ok("old"), Ok("new"), Ok("neW")}, {kCurrent, kNew, kVerify}, true, "old"},
      {"cancel at both new prompts", std::nullopt, {kCancel, kCancel}, {kNew, kVerify}, false, "\xFF"},
      {"empty at both new prompts", "old", {Ok("old"), Ok(""), Ok("")}, {kCurrent, kNew, kVerify}, false, ""},
      {"closed at both new prompts", "old", {Ok("old"), kClosed, kClosed}, {kCurrent, kNew, kVerify}, false,
       "old"},
      {"closed at the verification", std::nullopt, {Ok("abc"), kClosed}, {kNew, kVerify}, false, "abc"},
      {"cancel then OK", std::nullopt, {kCancel, Ok("\xFF")}, {kNew, kVerify}, false, "\xFF"},
      {"empty stored text", "", {Ok("x"), Ok("x")}, {kNew, kVerify}, false, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store = MemoryValueStore();
    if (c.before) {
      Store(*c.before);
    }
    const std::optional<std::string> stored_before = StoredText();
    prompt.asked.clear();
    prompt.answers.assign(c.answers.begin(), c.answers.end());
    messages.shown.clear();
    Password().ChangePassword();
    EXPECT_EQ(prompt.asked, c.prompts);
    EXPECT_EQ(messages.shown, c.wrong ? std::vector<std::string>{kWrong} : std::vector<std::string>{});
    EXPECT_TRUE(prompt.answers.empty());
    if (c.wrong) {
      EXPECT_EQ(StoredText(), stored_before);
    } else {
      EXPECT_EQ(StoredText(), Encoded(*c.after));
    }
  }
}

TEST_F(PasswordTest, ChangedPasswordGuardsTheCheck) {
  for (const bool systemLocksScreen : {false, true}) {
    store = MemoryValueStore();
    prompt.answers = {Ok("Oriel08"), Ok("Oriel08")};
    Password(systemLocksScreen).ChangePassword();
    const StoredValue* stored = store.document().FindValue(kKey, "password");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->data.size(), 2 * 7 + 2u);

    prompt.answers = {Ok("Oriel08")};
    EXPECT_TRUE(Password().CheckPassword());
    prompt.answers = {Ok("oriel08")};
    EXPECT_FALSE(Password().CheckPassword());
  }
  // Cancel at both new prompts makes Cancel the password.
  prompt.answers = {Ok("Oriel08"), kCancel, kCancel, kCancel};
  Password().ChangePassword();
  EXPECT_TRUE(Password().CheckPassword());
}

TEST_F(PasswordTest, AskPasswordKeepsTheAnswer) {
  SaverPassword password = Password();
  EXPECT_EQ(password.EnteredPassword, "");
  prompt.answers = {Ok("one"), kClosed, kCancel, kClosed};
  password.AskPassword("a");
  EXPECT_EQ(password.EnteredPassword, "one");
  password.AskPassword("b");
  EXPECT_EQ(password.EnteredPassword, "one");
  password.AskPassword("c");
  EXPECT_EQ(password.EnteredPassword, CancelMark);
  password.AskPassword("d");
  EXPECT_EQ(password.EnteredPassword, CancelMark);
  EXPECT_EQ(prompt.asked, (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
}  // namespace calyx
