// calyx: the Linux screen saver. The Windows saver's command line (/s, /p ID, /a, else the setup
// window), or a screen-saver host's -root and -window-id ID, which the core tells apart. Every end
// has exit code 1, but a lone --help or --version, which print and end with 0 before any display,
// and a host's run ended by SIGTERM, which ends by that signal.
// On a Wayland compositor with xdg-shell it runs natively (platform/wayland/), else on X11 through
// SDL; CALYX_DISPLAY=wayland or x11 forces either.
//
// Implemented:
//  [x] the run modes of the Windows saver's command line, /p taking an X window id
//  [x] hosted mode for xscreensaver (-root with XSCREENSAVER_WINDOW, -window-id ID, --priority N):
//      no watch, no gate, failures on standard error, ends on SIGTERM or when the window goes
//  [x] one window per monitor as Xinerama lists them: the scene on the primary, black on the others
//  [x] the password prompt and the message boxes drawn from the core's models in the classic look,
//      modal in a nested run of the event loop, so the scene and SIGTERM go on behind them
//  [x] FreeType text, the settings file (REGEDIT4, 0600), the embedded resources
//  [x] with the saver's password set, /s a lock: the keyboard and pointer grabbed on X11, the session
//      locked on Wayland (platform/wayland/); a close from the window manager asks for the password
//  [x] the shaped setup window (SDL's shaped windows), addresses opened by SDL_OpenURL
// Not implemented:
//  [x] Wayland of its own for /s (platform/wayland/); window ids and shapes stay X11's
// Known differences:
//  - "the saver runs" means the system's own blanking held off (SDL_DisableScreenSaver)
//  - text: the face fontconfig gives for "MS Sans Serif" (else DejaVu Sans), anti-aliased
//  - a reset tick may come up to 160 ms late to share the frame tick's wake-up; the cadence stays
//    1000 ms
//  - failures in a box are also written to standard error
//  - a host's run ended by SIGTERM or SIGINT ends by SIGTERM, the end hosts take for the normal one
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/display_choice.h"
#include "common/file_value_store.h"
#include "common/program_info.h"
#include "connection.h"
#include "event_loop.h"
#include "freetype_painter.h"
#include "host/main_form.h"
#include "resources/embedded_catalogue.h"
#include "sdl_host.h"
#include "settings/memory_store.h"
#include "wayland_saver.h"
#include "x11_windows.h"

namespace {

constexpr int kExitCode = 1;

std::string ProgramPath(const char* argv0) {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string(argv0);
}

std::unique_ptr<calyx::ValueStore> SettingsStore() {
  if (const auto file = calyx::DefaultSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
    return std::make_unique<calyx::FileValueStore>(*file);
  }
  return std::make_unique<calyx::MemoryValueStore>();  // nowhere to keep settings: defaults, kept for this run
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// waylandFailure: why Wayland was given up before, empty when it was not tried.
int RunOnX11(calyx::ValueStore& store, std::vector<std::string> parameters, const std::string& program_path,
             const std::string& waylandFailure) {
  using namespace calyx::sdl;
  // Window ids, Xinerama and shaped windows are X11's; on a Wayland desktop this is Xwayland.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Foreign windows are drawn through their surface, which SDL then keeps in plain X images.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The saver decides itself when the system's own blanking is held off, and when to end.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string display = Variable("DISPLAY");
    // SDL says "x11 not available" for an X server that cannot be reached; only other causes are its to tell.
    const std::string text = XDisplayAnswers()
                                 ? "SDL cannot use the X display DISPLAY=" + display + ": " + SDL_GetError()
                                 : calyx::NoDisplayText(display, Variable("WAYLAND_DISPLAY"), waylandFailure);
    std::fprintf(stderr, "%s: %s\n", calyx::ProgramFileName(program_path).c_str(), text.c_str());
    return kExitCode;
  }
  TolerateWindowErrors();
  EventLoop loop;
  calyx::FreeTypePainter painter;
  SdlHost host(loop, store, std::move(parameters), program_path);
  calyx::MainForm form(host, calyx::EmbeddedCatalogue(), painter, program_path);
  host.Attach(form);
  form.InitAll();
  loop.Run([] { return false; });
  return kExitCode;
}

// The first display system of the choice that is there; the last one's failure is the one told.
int Run(std::vector<std::string> parameters, const std::string& program_path) {
  const std::string forced = Variable("CALYX_DISPLAY");
  const auto systems =
      calyx::ChooseDisplaySystems(forced, Variable("WAYLAND_DISPLAY"), parameters, Variable("XSCREENSAVER_WINDOW"));
  if (!systems) {
    std::fprintf(stderr, "%s: CALYX_DISPLAY is \"%s\"; it takes wayland or x11\n",
                 calyx::ProgramFileName(program_path).c_str(), forced.c_str());
    return kExitCode;
  }
  const std::unique_ptr<calyx::ValueStore> store = SettingsStore();
  std::string waylandFailure;
  for (const calyx::DisplaySystem system : *systems) {
    if (system == calyx::DisplaySystem::X11) {
      return RunOnX11(*store, std::move(parameters), program_path, waylandFailure);
    }
    std::unique_ptr<calyx::wayland::Connection> connection;
    try {
      connection = std::make_unique<calyx::wayland::Connection>();
    } catch (const calyx::wayland::DisplayFailure& failure) {
      waylandFailure = failure.what();
      if (system != systems->back()) continue;
      std::fprintf(stderr, "%s: %s\n", calyx::ProgramFileName(program_path).c_str(), failure.what());
      return kExitCode;
    }
    return calyx::wayland::RunSaver(*connection, *store, std::move(parameters), program_path);
  }
  return kExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program_path = ProgramPath(argv[0]);
  std::vector<std::string> parameters(argv + 1, argv + argc);
  if (const auto info = calyx::ProgramInfo(parameters, calyx::ProgramFileName(program_path))) {
    std::fputs(info->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kExitCode;
  }
  try {
    return Run(std::move(parameters), program_path);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", calyx::ProgramFileName(program_path).c_str(), failure.what());
    return kExitCode;
  }
}
