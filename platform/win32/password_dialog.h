// The password prompt TFormPW as a Win32 dialog from the resource template, laid out from the core's
// prompt model and shown modally while the main window's timers go on firing.
#pragma once

#include <windows.h>

#include "settings/password.h"

namespace calyx::win32 {

class PasswordDialog : public PasswordPrompt {
 public:
  // blocked: the main window, which takes no input while a prompt is open (may be changed later).
  void set_blocked(HWND blocked) { blocked_ = blocked; }
  PromptAnswer Ask(std::string_view prompt) override;

 private:
  HWND blocked_ = nullptr;
};

}  // namespace calyx::win32
