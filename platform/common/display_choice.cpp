// A command line that names an X window (a preview's parent, a host's window) can only be carried
// out on X11, even inside a Wayland session; everything else prefers the session's compositor.
#include "common/display_choice.h"

#include "base/error.h"
#include "host/hosted_run.h"
#include "host/run_mode.h"

namespace calyx {
namespace {

bool NamesXWindow(std::span<const std::string> parameters, std::string_view xscreensaverWindow) {
  try {
    return DecideHostedRun(parameters, xscreensaverWindow).has_value() ||
           DecideRunModeFromParameters(parameters).mode == rmPreview;
  } catch (const Error&) {
    return true;  // a host's option with a bad value: the X11 saver reports it as a host expects
  }
}

}  // namespace

std::optional<std::vector<DisplaySystem>> ChooseDisplaySystems(std::string_view forced, std::string_view waylandDisplay,
                                                               std::span<const std::string> parameters,
                                                               std::string_view xscreensaverWindow) {
  if (forced == "wayland") return std::vector{DisplaySystem::Wayland};
  if (forced == "x11") return std::vector{DisplaySystem::X11};
  if (!forced.empty()) return std::nullopt;
  if (waylandDisplay.empty() || NamesXWindow(parameters, xscreensaverWindow)) return std::vector{DisplaySystem::X11};
  return std::vector{DisplaySystem::Wayland, DisplaySystem::X11};
}

std::optional<std::string> WaylandSocketProblem(std::string_view waylandSocket, std::string_view waylandDisplay,
                                                std::string_view xdgRuntimeDir) {
  if (!waylandSocket.empty() || waylandDisplay.starts_with('/') || xdgRuntimeDir.starts_with('/')) return std::nullopt;
  const std::string what =
      xdgRuntimeDir.empty() ? "is not set" : "is not a path (\"" + std::string(xdgRuntimeDir) + "\")";
  return "XDG_RUNTIME_DIR " + what + ", so no Wayland compositor can be found";
}

std::string NoCompositorText(std::string_view waylandDisplay) {
  if (waylandDisplay.empty()) return "no Wayland compositor answers at wayland-0 (WAYLAND_DISPLAY is not set)";
  return "no Wayland compositor answers at WAYLAND_DISPLAY=" + std::string(waylandDisplay);
}

std::string NoDisplayText(std::string_view display, std::string_view waylandDisplay, std::string_view waylandFailure) {
  std::string why = waylandFailure.empty() ? "" : std::string(waylandFailure) + ", and ";
  if (!display.empty()) {
    return "no display to show the saver on: " + why + "the X display DISPLAY=" + std::string(display) +
           " cannot be reached; check that its X server runs and lets this user in";
  }
  if (!waylandFailure.empty()) {
    why += "DISPLAY is not set";
  } else if (waylandDisplay.empty()) {
    why += "neither DISPLAY nor WAYLAND_DISPLAY is set";
  } else {
    why += "DISPLAY is not set, and this run needs X11";  // an X window named, or CALYX_DISPLAY=x11
  }
  return "no display to show the saver on: " + why +
         "; start it in a desktop session, or set DISPLAY to an X server that runs (as in DISPLAY=:0)";
}

}  // namespace calyx
