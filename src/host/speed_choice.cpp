// The stored speed, a run's own, and the texts that name what was wrong with them.
#include "host/speed_choice.h"

#include "base/error.h"
#include "host/frame_interval.h"
#include "text/integer_text.h"

namespace calyx {

SpeedChoice ChooseSpeed(std::optional<std::string_view> stored, std::optional<std::string_view> given,
                        std::string_view givenName) {
  SpeedChoice choice{kDefaultPriority, {}};
  if (stored) {
    if (const auto value = TryStrToInt(*stored)) {
      choice.priority = *value;
    } else {
      choice.problem = "The stored Priority '" + std::string(*stored) + "' is not a valid integer value; " +
                       std::to_string(kDefaultPriority) + " is used.";
    }
  }
  if (given) {
    try {
      choice.priority = StrToInt(*given);
    } catch (const ConvertError& e) {
      if (!choice.problem.empty()) choice.problem += ' ';
      choice.problem += std::string(givenName) + ": " + e.what() + ".";
    }
  }
  return choice;
}

}  // namespace calyx
