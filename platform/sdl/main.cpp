// calyx: the Linux screen saver. The Windows saver's command line (/s, /p ID, /a, else the setup
// window), or a screen-saver host's -root and -window-id ID, which the core tells apart. Every end
// has exit code 1.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/file_value_store.h"
#include "event_loop.h"
#include "freetype_painter.h"
#include "host/main_form.h"
#include "resources/embedded_catalogue.h"
#include "sdl_host.h"
#include "settings/memory_store.h"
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

int Run(std::vector<std::string> parameters, const std::string& program_path) {
  using namespace calyx::sdl;
  // Window ids, Xinerama and shaped windows are X11's; on a Wayland desktop this is Xwayland.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Foreign windows are drawn through their surface, which SDL then keeps in plain X images.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The saver decides itself when the system's own blanking is held off, and when to end.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: no X display to show the saver on (%s); build/calyx-render renders its frames headless\n",
                 ProgramFileName(program_path).c_str(), SDL_GetError());
    return kExitCode;
  }
  TolerateWindowErrors();
  EventLoop loop;
  const std::unique_ptr<calyx::ValueStore> store = SettingsStore();
  calyx::FreeTypePainter painter;
  SdlHost host(loop, *store, std::move(parameters), program_path);
  calyx::MainForm form(host, calyx::EmbeddedCatalogue(), painter, program_path);
  host.Attach(form);
  form.InitAll();
  loop.Run([] { return false; });
  return kExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program_path = ProgramPath(argv[0]);
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc), program_path);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", calyx::sdl::ProgramFileName(program_path).c_str(), failure.what());
    return kExitCode;
  }
}
