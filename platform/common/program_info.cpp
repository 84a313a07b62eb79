// Only a lone --help or --version asks: the screen-saver switches and a host's options keep their
// meaning everywhere else on the line.
#include "common/program_info.h"

#include <chrono>
#include <ctime>

#include "base/ascii.h"
#include "calyx_version.h"

namespace calyx {

std::optional<std::string> ProgramInfo(std::span<const std::string> parameters, const std::string& programName) {
  if (parameters.size() != 1) return std::nullopt;
  // Any case, as every other switch.
  const std::string& word = parameters[0];
  if (SameIgnoringCase(word, "--version")) return programName + " (Corvane Oriel Calyx) " CALYX_VERSION "\n";
  if (!SameIgnoringCase(word, "--help") && !SameIgnoringCase(word, "-h")) return std::nullopt;
  return "usage: " + programName + " /s | /p WINDOW | /a | -root | -window-id WINDOW [--priority N]\n"
         "The screen saver of the Corvane Oriel Calyx. Every switch takes any case; /s, /p and /a also take\n"
         "- for / and : for the blank (-p:WINDOW).\n"
         "\n"
         "  /s               the full-screen saver: a key, quick mouse moves or the screen's edge end it;\n"
         "                   once a password is set, it asks for it first\n"
         "  /p WINDOW        the still preview inside the X window of that id\n"
         "  /a               set or change the saver's own password (the current one asked first)\n"
         "  (anything else)  the setup window; a click on a logo opens that site and ends it\n"
         "  -root            for xscreensaver: the scene in the window XSCREENSAVER_WINDOW names, else the\n"
         "                   whole screen; the host ends it with SIGTERM, and it ends by that signal\n"
         "  -window-id ID    for a host: the scene in the X window of that id (decimal or 0x hexadecimal)\n"
         "  --priority N     with -root or -window-id: the speed, a frame every 259 - 2 x N ms\n"
         "  --help           this text (also -h)\n"
         "  --version        the version\n"
         "\n"
         "Display: on Wayland when WAYLAND_DISPLAY names a compositor with xdg-shell (the X window modes /p,\n"
         "-root and -window-id excepted), else on X11 (DISPLAY); CALYX_DISPLAY=wayland or x11 forces either.\n"
         "Settings: $XDG_CONFIG_HOME/corvane-oriel-calyx/settings.reg (else ~/.config/...), made at the first\n"
         "run; values Priority (the speed, default 50, up to 129: from 130 on no frame comes) and password.\n"
         "Exit code 1, but 0 for --help and --version; a host's run ended by SIGTERM ends by that signal.\n";
}

std::string ProgramFileName(std::string_view programPath) {
  const size_t slash = programPath.rfind('/');
  return std::string(slash == std::string_view::npos ? programPath : programPath.substr(slash + 1));
}

uint32_t LocalMillisecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + millis);
}

}  // namespace calyx
