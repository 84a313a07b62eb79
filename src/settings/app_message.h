// The plain message box of the password messages: an OK button, no icon, captioned with the
// program's file name.
#pragma once

#include <string>
#include <string_view>

namespace calyx {

// Shown by the front end, modally, with AppMessageCaption of the running program's path.
class AppMessageBox {
 public:
  virtual ~AppMessageBox() = default;
  virtual void AppMessage(std::string_view text) = 0;
};

// What follows the last backslash or colon of the program's full path: its file name and extension.
std::string AppMessageCaption(std::string_view programPath);

}  // namespace calyx
