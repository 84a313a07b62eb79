// The stored speed, a run's own, and the texts that name what was wrong with them.
#include "host/speed_choice.h"

#include "base/error.h"
#include "host/frame_interval.h"
#include "settings/registry.h"
#include "text/integer_text.h"

namespace calyx {

SpeedChoice ChooseSpeed(ValueStore& store, std::optional<std::string_view> given, std::string_view givenName) {
  SpeedChoice choice{kDefaultPriority, {}};
  const std::string used = "; " + std::to_string(kDefaultPriority) + " is used.";
  try {
    const std::string stored = RegReadString(store, SettingsKey, kPriorityValue, std::to_string(kDefaultPriority));
    if (const auto value = TryStrToInt(stored)) {
      choice.priority = *value;
    } else {
      choice.problem = "The stored Priority '" + stored + "' is not a valid integer value" + used;
    }
  } catch (const RegistryError& e) {
    choice.problem = e.what() + used;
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
