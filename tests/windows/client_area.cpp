// For the end-to-end suite: prints the client area of the first visible top-level window with the
// caption given as the argument, in screen pixels: "left top width height".
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

struct Search {
  const char* caption;
  HWND found;
};

BOOL CALLBACK FindNamed(HWND window, LPARAM argument) {
  auto* search = reinterpret_cast<Search*>(argument);
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  if (!IsWindowVisible(window) || std::strcmp(text, search->caption) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Real pixels at any DPI, not the scaled ones of a program that knows nothing of DPI.
  SetProcessDPIAware();
  Search search{argv[1], nullptr};
  EnumWindows(FindNamed, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  RECT client{};
  GetClientRect(search.found, &client);
  POINT origin{0, 0};
  ClientToScreen(search.found, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  return 0;
}
