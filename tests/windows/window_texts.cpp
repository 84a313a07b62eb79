// For the end-to-end suite: prints the texts of the controls of every visible top-level window with
// the caption given as the argument (a message box's text, a prompt's label), one a line; with
// --where, of windows whose caption begins with it (a wizard adds its page's name), each visible
// control's screen rectangle first (left top right bottom), to click it by.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string TextOf(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct Query {
  const char* caption;
  bool where;
};

BOOL CALLBACK PrintChild(HWND child, LPARAM query) {
  const std::string text = TextOf(child);
  if (text.empty()) return TRUE;
  if (!reinterpret_cast<const Query*>(query)->where) {
    std::printf("%s\n", text.c_str());
  } else if (IsWindowVisible(child)) {
    RECT r;
    GetWindowRect(child, &r);
    std::printf("%ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom, text.c_str());
  }
  return TRUE;
}

BOOL CALLBACK PrintIfNamed(HWND window, LPARAM query) {
  const Query& q = *reinterpret_cast<const Query*>(query);
  const std::string caption = TextOf(window);
  const bool named = q.where ? caption.rfind(q.caption, 0) == 0 : caption == q.caption;
  if (IsWindowVisible(window) && named) {
    EnumChildWindows(window, PrintChild, query);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool where = argc == 3 && std::strcmp(argv[2], "--where") == 0;
  if (argc != 2 && !where) return 2;
  Query query{argv[1], where};
  EnumWindows(PrintIfNamed, reinterpret_cast<LPARAM>(&query));
  return 0;
}
