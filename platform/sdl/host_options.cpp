// Telling xscreensaver's options from the Windows switches, and reading X window ids.
#include "host_options.h"

#include <charconv>

namespace calyx::sdl {
namespace {

// "-name" or "--name", optionally with "=value" glued on.
bool IsOption(std::string_view argument, std::string_view name, std::string_view* glued) {
  if (argument.starts_with("--")) {
    argument.remove_prefix(2);
  } else if (argument.starts_with("-")) {
    argument.remove_prefix(1);
  } else {
    return false;
  }
  if (!argument.starts_with(name)) return false;
  argument.remove_prefix(name.size());
  if (argument.empty()) return true;
  if (glued == nullptr || argument.front() != '=') return false;
  *glued = argument.substr(1);
  return true;
}

}  // namespace

std::optional<uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc{} || stop != end || value == 0) return std::nullopt;
  return value;
}

std::variant<HostOptions, std::string> ParseHostOptions(std::span<const std::string> parameters,
                                                        const char* xscreensaverWindow) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string_view argument = parameters[i];
    std::string_view glued;
    if (IsOption(argument, "root", nullptr)) {
      if (xscreensaverWindow == nullptr || *xscreensaverWindow == '\0') return HostOptions{HostedWindow{}};
      if (const auto id = ParseWindowId(xscreensaverWindow)) return HostOptions{HostedWindow{*id}};
      return std::string("XSCREENSAVER_WINDOW is not a window id: ") + xscreensaverWindow;
    }
    if (IsOption(argument, "window-id", &glued)) {
      std::string_view id_text = glued;
      if (glued.empty()) {
        if (i + 1 == parameters.size()) return std::string("-window-id needs a window id");
        id_text = parameters[i + 1];
      }
      if (const auto id = ParseWindowId(id_text)) return HostOptions{HostedWindow{*id}};
      return "not a window id: " + std::string(id_text);
    }
  }
  return HostOptions{WindowsCommandLine{{parameters.begin(), parameters.end()}}};
}

}  // namespace calyx::sdl
