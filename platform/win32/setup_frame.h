// The setup window TF_Setup on Win32: a borderless, shaped popup showing the setup picture, whose
// mouse events go to the core's setup model and whose answers are carried out here.
#pragma once

#include <windows.h>

#include <functional>

#include "setup/setup_window.h"

namespace calyx::win32 {

class SetupFrame {
 public:
  // owner: the hidden application window, which keeps the setup window out of the taskbar.
  // exitProc ends the process (the host's ExitProc).
  SetupFrame(SetupWindow& model, HWND owner, std::function<void()> exitProc)
      : model_(model), owner_(owner), exit_proc_(std::move(exitProc)) {}

  // Creates and shows the window and runs its modal loop until the system asks it to close.
  void ShowModal();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Carry(const SetupAction& action);
  Box Place() const;

  SetupWindow& model_;
  HWND owner_;
  std::function<void()> exit_proc_;
  HWND window_ = nullptr;
  bool closing_ = false;
};

}  // namespace calyx::win32
