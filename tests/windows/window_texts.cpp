// For the end-to-end suite: prints the texts of the controls of every visible top-level window with
// the caption given as the argument (a message box's text, a prompt's label), one a line.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  const std::string text = TextOf(child);
  if (!text.empty()) std::printf("%s\n", text.c_str());
  return TRUE;
}

BOOL CALLBACK PrintIfNamed(HWND window, LPARAM caption) {
  if (IsWindowVisible(window) && TextOf(window) == reinterpret_cast<const char*>(caption)) {
    EnumChildWindows(window, PrintChild, 0);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  EnumWindows(PrintIfNamed, reinterpret_cast<LPARAM>(argv[1]));
  return 0;
}
