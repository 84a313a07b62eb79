// The run-mode decision: upper-case, rewrite "-" and ":", then read the first one or two tokens.
#include "host/run_mode.h"

#include "text/integer_text.h"
#include "text/text_utils.h"

namespace calyx {

RunDecision DecideRunMode(std::string_view commandLine) {
  std::string t = UpperText(commandLine);
  t = ReplaceText("-", "/", t, true);
  t = ReplaceText(":", " ", t, true);
  const std::string first = GetToken(t, ' ', 1);
  if (first == "/P") {
    return {rmPreview, GetToken(t, ' ', 2)};
  }
  if (first == "/A") {
    return {rmChangePassword, GetToken(t, ' ', 2)};
  }
  if (LeftPart(first, 2) == "/S") {
    return {rmSaver, {}};
  }
  return {rmSetup, {}};
}

RunDecision DecideRunModeFromParameters(std::span<const std::string> parameters) {
  return DecideRunMode(CommandLineText(parameters));
}

int32_t WindowHandleFromToken(std::string_view handleToken) {
  return StrToInt(handleToken);
}

}  // namespace calyx
