// What SDL does not say about the X display: the monitors as Xinerama lists them, and windows of
// other programs that we draw into without taking their input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace calyx::sdl {

// Whether the X server DISPLAY names takes a connection, asked without SDL.
bool XDisplayAnswers();

// From here on X errors about windows that went away, or whose input another client holds, are
// ignored; other errors go on to SDL's handler. Call once SDL's video is up.
void TolerateWindowErrors();

// The monitors as they are now, over a connection of its own that lives as long as the object:
// asking costs one round trip, so the activity watch can ask at every move and see a new screen size.
class MonitorQuery {
 public:
  MonitorQuery();
  ~MonitorQuery();
  MonitorQuery(const MonitorQuery&) = delete;
  MonitorQuery& operator=(const MonitorQuery&) = delete;

  // Every monitor in screen coordinates, the primary first: Xinerama's heads where the server has
  // them (also what RandR reports as monitors), else SDL's displays.
  std::vector<SDL_Rect> Monitors() const;

 private:
  void* display_;  // Display*, which this header does not spell
};

// An SDL window over an X window of another program (0: the root window), made with the X11 video
// driver. SDL asks for that window's input, which X refuses where another client already takes
// button presses (ignored, see TolerateWindowErrors); the input SDL asked for is given back, so
// that the window's owner keeps its input. Nothing when the window does not exist.
SDL_Window* WindowFromForeign(uint32_t window);

// Where the window's client area lies on the screen, asked of the X server: SDL's own record can
// lag behind moves it did not make itself (a shaped window is made off screen and moved into place).
SDL_Point ScreenOrigin(SDL_Window* window);

// Where the pointer went, in screen coordinates, when the event is the X server's report of a pointer
// motion in that window (an SDL_SYSWMEVENT). SDL passes on a motion only when the pointer's place in
// the window changed, which a window dragged along with the pointer never sees.
std::optional<SDL_Point> PointerMotionOnScreen(const SDL_Event& event, SDL_Window* window);

// Sends the requests Xlib holds back and sleeps until the X server has something for SDL's
// connection or the time is up; at once when events already wait. False, without waiting, when the
// window is not on X.
bool WaitForX(SDL_Window* window, int milliseconds);

// Takes the keyboard and the pointer for the window (active grabs, as X lockers do), so that no other
// client sees input, the window manager's bindings included, while our own windows still get theirs.
// Tries again while another client holds a grab, for up to that long; false when it cannot be had.
bool GrabInput(SDL_Window* window, int milliseconds);
// Takes them again: SDL lets go of every grab of its connection whenever a window of ours gains or
// loses the focus (a prompt opening, closing). Called after every pump of SDL's events.
void KeepInputGrabbed(SDL_Window* window);

// Whether the X window behind the SDL window still exists.
bool ForeignWindowExists(SDL_Window* window);

}  // namespace calyx::sdl
