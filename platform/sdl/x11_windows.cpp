// Xlib calls on SDL's own display connection: Xinerama heads, error handling around foreign windows.
#include "x11_windows.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <X11/extensions/Xinerama.h>

namespace calyx::sdl {
namespace {

XErrorHandler sdl_error_handler = nullptr;
bool last_request_failed = false;

// X refuses a second client button presses on a window (BadAccess of ChangeWindowAttributes), and a
// window gone before we asked about it is BadWindow; both are answers, not faults.
int ForgivingErrorHandler(Display* display, XErrorEvent* error) {
  if (error->error_code == BadAccess || error->error_code == BadWindow || error->error_code == BadDrawable) {
    last_request_failed = true;
    return 0;
  }
  return sdl_error_handler != nullptr ? sdl_error_handler(display, error) : 0;
}

bool X11Of(SDL_Window* window, Display** display, Window* xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xwindow = info.info.x11.window;
  return true;
}

// On the root window, as X lockers grab: a window manager that reparents the saver's window unmaps
// it for a moment, which would end a grab held on it. Our own windows still get their events. A grab
// this connection holds already is simply taken again.
bool TakeGrabs(Display* display) {
  const Window root = DefaultRootWindow(display);
  const bool keyboard = XGrabKeyboard(display, root, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  const bool pointer = XGrabPointer(display, root, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  return keyboard && pointer;
}

Display* DisplayOf(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  return window != nullptr && X11Of(window, &display, &xwindow) ? display : nullptr;
}

}  // namespace

bool GrabInput(SDL_Window* window, int milliseconds) {
  Display* display = DisplayOf(window);
  if (display == nullptr) return false;
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
  while (!TakeGrabs(display)) {
    if (SDL_GetTicks64() >= end) {
      XUngrabKeyboard(display, CurrentTime);
      XUngrabPointer(display, CurrentTime);
      XFlush(display);
      return false;
    }
    SDL_Delay(50);
  }
  return true;
}

void KeepInputGrabbed(SDL_Window* window) {
  if (Display* display = DisplayOf(window)) TakeGrabs(display);
}

void TolerateWindowErrors() {
  const XErrorHandler previous = XSetErrorHandler(ForgivingErrorHandler);
  if (previous != ForgivingErrorHandler) sdl_error_handler = previous;
}

MonitorQuery::MonitorQuery() : display_(XOpenDisplay(nullptr)) {}

MonitorQuery::~MonitorQuery() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

std::vector<SDL_Rect> MonitorQuery::Monitors() const {
  std::vector<SDL_Rect> monitors;
  auto* display = static_cast<Display*>(display_);
  int count = 0;
  if (display != nullptr && XineramaIsActive(display)) {
    if (XineramaScreenInfo* heads = XineramaQueryScreens(display, &count)) {
      for (int i = 0; i < count; ++i) monitors.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
      XFree(heads);
    }
  }
  if (!monitors.empty()) return monitors;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) monitors.push_back(bounds);
  }
  return monitors;
}

bool XDisplayAnswers() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

SDL_Window* WindowFromForeign(uint32_t window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  const Window target = window != 0 ? window : DefaultRootWindow(display);
  XWindowAttributes attributes;
  last_request_failed = false;
  const bool exists = XGetWindowAttributes(display, target, &attributes) != 0 && !last_request_failed;
  XCloseDisplay(display);
  if (!exists) return nullptr;

  SDL_Window* sdl_window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(target)));
  if (sdl_window == nullptr) return nullptr;
  Display* sdl_display = nullptr;
  Window xwindow = 0;
  if (X11Of(sdl_window, &sdl_display, &xwindow)) {
    // Only what drawing needs: repaints and size changes.
    XSelectInput(sdl_display, xwindow, ExposureMask | StructureNotifyMask);
    XSync(sdl_display, False);
  }
  return sdl_window;
}

SDL_Point ScreenOrigin(SDL_Window* window) {
  SDL_Point origin{0, 0};
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Of(window, &display, &xwindow)) {
    SDL_GetWindowPosition(window, &origin.x, &origin.y);
    return origin;
  }
  Window child = 0;
  XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &origin.x, &origin.y, &child);
  return origin;
}

std::optional<SDL_Point> PointerMotionOnScreen(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  const XEvent& xevent = event.syswm.msg->msg.x11.event;
  Display* display = nullptr;
  Window xwindow = 0;
  if (xevent.type != MotionNotify || !X11Of(window, &display, &xwindow) || xevent.xmotion.window != xwindow) {
    return std::nullopt;
  }
  return SDL_Point{xevent.xmotion.x_root, xevent.xmotion.y_root};
}

bool WaitForX(SDL_Window* window, int milliseconds) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Of(window, &display, &xwindow)) return false;
  // Also takes in events that came with a reply and still wait in the connection's own queue,
  // where waiting on the socket would not see them.
  if (XEventsQueued(display, QueuedAfterFlush) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, milliseconds);
  return true;
}

bool ForeignWindowExists(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Of(window, &display, &xwindow)) return false;
  last_request_failed = false;
  XWindowAttributes attributes;
  const bool exists = XGetWindowAttributes(display, xwindow, &attributes) != 0;
  XSync(display, False);
  return exists && !last_request_failed;
}

}  // namespace calyx::sdl
