// The saver password's check and change. CancelMark is an ordinary text here: a password that is
// CancelMark itself is satisfied by Cancel.
#include "settings/password.h"

#include "base/error.h"
#include "settings/registry.h"
#include "text/scrambler.h"

namespace calyx {

namespace {

constexpr std::string_view kCurrentPrompt = "Inserisci la password corrente:";
constexpr std::string_view kNewPrompt = "Inserisci la nuova password:";
constexpr std::string_view kVerifyPrompt = "Verifica la nuova password:";
constexpr std::string_view kWrongPassword = "Password errata!";

}  // namespace

void SaverPassword::AskPassword(std::string_view prompt) {
  PromptAnswer answer = prompt_.Ask(prompt);
  switch (answer.result) {
    case PromptResult::Ok:
      EnteredPassword = std::move(answer.text);
      break;
    case PromptResult::Cancel:
      EnteredPassword = std::string(CancelMark);
      break;
    case PromptResult::Closed:
      break;
  }
}

std::string SaverPassword::CurrentPassword() {
  // Nothing is cached: each call reads and decodes the stored text anew.
  return DecodeText(RegReadString(store_, SettingsKey, kPasswordValue, CancelMark), ScrambleKey,
                    ScrambleAlphabet);
}

bool SaverPassword::CheckPassword() {
  // Leaves before the store is read, so no registry error can arise on such a system.
  if (system_locks_screen_) {
    return true;
  }
  const std::string current = CurrentPassword();
  if (current.empty()) {
    return true;
  }
  AskPassword(kCurrentPrompt);
  return EnteredPassword == current;
}

bool SaverPassword::Guards() {
  if (system_locks_screen_) return false;
  // Makes the same two tests as CheckPassword without showing a prompt. Only calyx::Error counts
  // as an unreadable value; other exceptions pass on.
  try {
    return !CurrentPassword().empty();
  } catch (const Error&) {
    return true;
  }
}

void SaverPassword::ChangePassword() {
  const std::string current = CurrentPassword();
  // With no password set there is nothing to confirm, and the change starts at the new one.
  if (!current.empty()) {
    AskPassword(kCurrentPrompt);
    if (EnteredPassword != current) {
      messages_.AppMessage(kWrongPassword);
      return;
    }
  }
  AskPassword(kNewPrompt);
  // The copy is needed because the next prompt overwrites EnteredPassword.
  const std::string fresh = EnteredPassword;
  AskPassword(kVerifyPrompt);
  if (EnteredPassword != fresh) {
    messages_.AppMessage(kWrongPassword);
    return;
  }
  // Key and alphabet must stay the same as those CurrentPassword decodes with, or the stored
  // password no longer matches what was typed.
  RegWriteString(store_, SettingsKey, kPasswordValue, EncodeText(EnteredPassword, ScrambleKey, ScrambleAlphabet));
}

}  // namespace calyx
