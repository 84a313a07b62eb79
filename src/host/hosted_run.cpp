// Telling a host's options from the screen-saver switches, and reading X window ids.
#include "host/hosted_run.h"

#include <charconv>

#include "base/ascii.h"
#include "base/error.h"

namespace calyx {
namespace {

// "-name" or "--name" in any case, as the switches are, optionally with "=value" glued on (an empty
// value too).
bool IsOption(std::string_view argument, std::string_view name, std::optional<std::string_view>* glued) {
  if (argument.starts_with("--")) {
    argument.remove_prefix(2);
  } else if (argument.starts_with("-")) {
    argument.remove_prefix(1);
  } else {
    return false;
  }
  // A shorter argument gives a shorter substr and compares unequal. A match is only of the prefix
  // so far: "-rooted" passes here with "ed" left over and is refused below.
  if (!SameIgnoringCase(argument.substr(0, name.size()), name)) return false;
  argument.remove_prefix(name.size());
  if (argument.empty()) return true;
  // A null glued marks an option that takes no value, so "-root=1" is not taken for -root.
  if (glued == nullptr || argument.front() != '=') return false;
  *glued = argument.substr(1);
  return true;
}

// The option's value, glued on or the next parameter.
std::string_view ValueOf(std::span<const std::string> parameters, size_t* i,
                         const std::optional<std::string_view>& glued) {
  if (glued) return *glued;
  if (*i + 1 == parameters.size()) throw Error(parameters[*i] + " needs a value");
  // Advancing the caller's index keeps the loop from reading the value as an option: in
  // "-window-id -root" the second word is the (bad) id.
  return parameters[++*i];
}

}  // namespace

std::optional<uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // from_chars accepts no "0x" of its own, even in base 16.
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // An id over 32 bits sets error, and trailing characters, as in "42x", leave stop short of end.
  // 0 is refused because HostedRun::window keeps it for the root window.
  if (text.empty() || error != std::errc{} || stop != end || value == 0) return std::nullopt;
  return value;
}

std::optional<HostedRun> DecideHostedRun(std::span<const std::string> parameters, std::string_view xscreensaverWindow) {
  std::optional<HostedRun> run;
  // Held apart from run, since it may come before the window option, and each emplace below starts
  // a fresh HostedRun, so the last window option wins.
  std::optional<std::string> priority;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string_view argument = parameters[i];
    std::optional<std::string_view> glued;
    if (IsOption(argument, "root", nullptr)) {
      run.emplace().windowName = "the root window";
      if (xscreensaverWindow.empty()) continue;
      const auto id = ParseWindowId(xscreensaverWindow);
      if (!id) throw Error("XSCREENSAVER_WINDOW is not a window id: " + std::string(xscreensaverWindow));
      run->window = *id;
      run->windowName = "XSCREENSAVER_WINDOW=" + std::string(xscreensaverWindow);
    } else if (IsOption(argument, "window-id", &glued)) {
      const std::string_view text = ValueOf(parameters, &i, glued);
      const auto id = ParseWindowId(text);
      if (!id) throw Error("not a window id: " + std::string(text));
      run.emplace().window = *id;
      // argument still views the option itself, though ValueOf may have moved i on to the value.
      run->windowName = glued ? std::string(argument) : std::string(argument) + " " + std::string(text);
    } else if (IsOption(argument, "priority", &glued)) {
      priority = std::string(ValueOf(parameters, &i, glued));
    }
  }
  // A priority alone starts no hosted run.
  if (run) run->priority = priority;
  return run;
}

}  // namespace calyx
