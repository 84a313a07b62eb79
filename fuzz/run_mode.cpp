// Fuzzes the command-line decision, the window-handle token and the integer conversion of texts.
#include "host/run_mode.h"

#include <string>
#include <vector>

#include "base/error.h"
#include "fuzz_check.h"
#include "text/integer_text.h"

using namespace calyx;
using calyx::fuzz::Require;

namespace {

// Applied to both ways of deciding, from one text and from a parameter list. The range test
// depends on rmPreview and rmSaver being the lowest and highest mode values.
void CheckDecision(const RunDecision& decision) {
  Require(decision.mode >= rmPreview && decision.mode <= rmSaver, "a run mode is always decided");
  const bool takesHandle = decision.mode == rmPreview || decision.mode == rmChangePassword;
  Require(takesHandle || decision.handleToken.empty(), "only preview and password change carry a handle");
  if (!takesHandle) return;
  Require(decision.handleToken.find(' ') == std::string::npos, "a handle token holds no blank");
  try {
    // The handle itself is not used. A ConvertError is an accepted outcome for a bad or empty
    // token, while any other exception escapes and fails the run.
    WindowHandleFromToken(decision.handleToken);
  } catch (const ConvertError&) {
  }
}

// The decimal texts checked against a plain reading: blanks, a sign, then digits only.
void CheckDecimal(std::string_view text, std::optional<int32_t> value) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  // Texts outside the plain form, such as a lone sign or "12 " with a blank behind it, get no
  // verdict here.
  if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string_view::npos) return;
  // Leading zeros do not count as digits: "-007" leaves "7" and an expected value of -7. For "000"
  // nothing is found, first becomes the text's size and the magnitude is 0.
  const size_t first = std::min(text.find_first_not_of('0', i), text.size());
  // No 32-bit value has more than ten digits, and the limit also keeps std::stoll below from
  // overflowing.
  if (text.size() - first > 10) {
    Require(!value, "a decimal of more than ten significant digits is out of range");
    return;
  }
  const int64_t magnitude = first == text.size() ? 0 : std::stoll(std::string(text.substr(first)));
  const int64_t expected = negative ? -magnitude : magnitude;
  const bool inRange = expected >= INT32_MIN && expected <= INT32_MAX;
  // The bounds are not symmetric: -2147483648 must convert, 2147483648 must not.
  Require(value.has_value() == inRange, "a decimal converts exactly when it lies in range");
  Require(!value || *value == expected, "a decimal converts to its value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = calyx::fuzz::AsText(data, size);
  CheckDecision(DecideRunMode(text));

  std::vector<std::string> parameters;
  // The <= lets a zero byte at the end add an empty last parameter, and turns empty input into one
  // empty parameter.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    parameters.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  CheckDecision(DecideRunModeFromParameters(parameters));

  const std::optional<int32_t> value = TryStrToInt(text);
  try {
    const int32_t converted = StrToInt(text);
    Require(value && converted == *value, "StrToInt gives what TryStrToInt gives");
  } catch (const ConvertError&) {
    // Together with the check in the try block, this makes both conversions accept exactly the
    // same texts.
    Require(!value, "StrToInt throws only where TryStrToInt gives nothing");
  }
  CheckDecimal(text, value);
  return 0;
}
