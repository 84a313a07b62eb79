// A plain white X window for the end-to-end tests to hand to calyx (-window-id, XSCREENSAVER_WINDOW,
// /p): prints its id in hexadecimal, then lives until it is killed. With --grab it first takes the
// keyboard, as an open menu does, and holds it. Usage: plain-window WIDTH HEIGHT [--grab]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool grab = argc == 4 && std::strcmp(argv[3], "--grab") == 0;
  if (argc != 3 && !grab) {
    std::fprintf(stderr, "usage: plain-window WIDTH HEIGHT [--grab]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "plain-window: no display\n");
    return 2;
  }
  const unsigned width = static_cast<unsigned>(std::atoi(argv[1]));
  const unsigned height = static_cast<unsigned>(std::atoi(argv[2]));
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "plain-window");
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      if (grab && XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        std::fprintf(stderr, "plain-window: the keyboard cannot be grabbed\n");
        return 2;
      }
      std::printf("0x%lx\n", window);
      std::fflush(stdout);
    }
  }
}
