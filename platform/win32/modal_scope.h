// What a modal window does to the rest of the program while it is open: the main window takes no
// input, and when it closes the window that was in front before comes back to the front (with the
// keyboard), as after the form library's modal display.
#pragma once

#include <windows.h>

namespace calyx::win32 {

class ModalScope {
 public:
  explicit ModalScope(HWND blocked)
      : blocked_(blocked != nullptr && IsWindowEnabled(blocked) ? blocked : nullptr), front_(GetForegroundWindow()) {
    if (blocked_ != nullptr) EnableWindow(blocked_, FALSE);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() {
    if (blocked_ != nullptr) EnableWindow(blocked_, TRUE);
    if (front_ != nullptr && IsWindow(front_)) {
      SetForegroundWindow(front_);
      SetFocus(front_);
    }
  }

 private:
  HWND blocked_;
  HWND front_;
};

}  // namespace calyx::win32
