// The saver's own password: the gate that activity asks before the saver ends, and the interactive
// change. The password is stored scrambled in the "password" value of the settings key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/app_message.h"
#include "settings/value_store.h"

namespace calyx {

// The prompt window's edit box takes at most this many characters.
inline constexpr size_t kPasswordMaxLength = 8;

enum class PromptResult : uint8_t {
  Ok,      // OK, or Enter in the edit box: the typed text
  Cancel,  // the Cancel button
  Closed,  // closed any other way (the title bar's close button): no answer
};

struct PromptAnswer {
  PromptResult result = PromptResult::Closed;
  std::string text;  // the typed text, for Ok
};

// One new modal prompt window per call, with prompt as its label text.
class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  virtual PromptAnswer Ask(std::string_view prompt) = 0;
};

class SaverPassword {
 public:
  // systemLocksScreen: the system locks the screen itself (the NT family), so the check never asks.
  SaverPassword(ValueStore& store, PasswordPrompt& prompt, AppMessageBox& messages, bool systemLocksScreen)
      : store_(store), prompt_(prompt), messages_(messages), system_locks_screen_(systemLocksScreen) {}

  // Shows the prompt; OK leaves the typed text in EnteredPassword, Cancel leaves CancelMark, and
  // closing the window leaves EnteredPassword as it was.
  void AskPassword(std::string_view prompt);
  // True when the saver may end. Registry errors pass to the caller.
  bool CheckPassword();
  // Whether the check will ask: a password is set and the system does not lock the screen itself.
  // A stored value that cannot be read guards too, since the check then lets nothing past.
  bool Guards();
  // The whole interactive change; a wrong or unverified entry shows "Password errata!" and stores
  // nothing. Registry errors pass to the caller.
  void ChangePassword();

  // The answer of the last prompt; empty until the first.
  std::string EnteredPassword;

 private:
  std::string CurrentPassword();

  ValueStore& store_;
  PasswordPrompt& prompt_;
  AppMessageBox& messages_;
  bool system_locks_screen_;
};

}  // namespace calyx
