// The password prompt TFormPW as a Win32 dialog from the resource template, laid out from the core's
// prompt model and shown modally while the main window's timers go on firing.
#pragma once

#include <windows.h>

#include "settings/password.h"

namespace calyx::win32 {

class PasswordDialog : public PasswordPrompt {
 public:
  // owner: the hidden application window, which keeps the prompt out of the taskbar; blocked: the
  // main window, which takes no input while a prompt is open.
  void set_windows(HWND owner, HWND blocked) {
    owner_ = owner;
    blocked_ = blocked;
  }
  PromptAnswer Ask(std::string_view prompt) override;

 private:
  HWND owner_ = nullptr;
  HWND blocked_ = nullptr;
};

}  // namespace calyx::win32
