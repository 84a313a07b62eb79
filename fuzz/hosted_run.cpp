// Fuzzes a host's options: the input split at zero bytes into parameters, the last part taken as
// XSCREENSAVER_WINDOW; X window ids must read back as printed, and a run must not depend on more.
#include "host/hosted_run.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/error.h"
#include "fuzz_check.h"

using namespace calyx;
using calyx::fuzz::Require;

namespace {

void CheckWindowId(std::string_view text) {
  const std::optional<uint32_t> id = ParseWindowId(text);
  if (!id) return;
  Require(*id != 0, "no text reads as window 0");
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", *id);
  Require(ParseWindowId(std::to_string(*id)) == id && ParseWindowId(hex) == id,
          "a window id reads back from its decimal and hexadecimal forms");
  Require(text.find_first_of(" +-") == std::string_view::npos, "a window id holds no blank or sign");
}

std::optional<HostedRun> Decide(std::span<const std::string> parameters, std::string_view window, bool* threw) {
  *threw = false;
  try {
    return DecideHostedRun(parameters, window);
  } catch (const Error& e) {
    Require(*e.what() != '\0', "an error says what is wrong");
    *threw = true;
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = calyx::fuzz::AsText(data, size);
  std::vector<std::string> parameters;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    parameters.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::string window = parameters.back();
  parameters.pop_back();

  CheckWindowId(window);
  for (const std::string& parameter : parameters) CheckWindowId(parameter);

  bool threw = false;
  const std::optional<HostedRun> run = Decide(parameters, window, &threw);
  if (threw) return 0;
  if (run && run->window != 0) {
    bool named = ParseWindowId(window) == run->window;
    for (std::string parameter : parameters) {
      std::transform(parameter.begin(), parameter.end(), parameter.begin(), AsciiLower);
      named = named || parameter.find("window-id") != std::string::npos;
    }
    Require(named, "a window comes from XSCREENSAVER_WINDOW or -window-id");
  }

  // One more "-root" at the end runs on the root window whatever came before, with the same speed.
  std::vector<std::string> rooted = parameters;
  rooted.emplace_back("-root");
  const std::optional<HostedRun> atRoot = Decide(rooted, "", &threw);
  Require(!threw && atRoot && atRoot->window == 0, "a trailing -root gives a run on the root window");
  Require(!run || atRoot->priority == run->priority, "a trailing -root keeps the run's speed");
  return 0;
}
