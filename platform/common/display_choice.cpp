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

}  // namespace calyx
