// The speed of a run that has a place to show problems (a host's error stream, a page's line): the
// stored value and a text given for this run only, with what was wrong with either. Such a run goes
// on at the speed it can find; the screen-saver switches read the stored value on their own terms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/value_store.h"

namespace calyx {

struct SpeedChoice {
  int32_t priority = 0;
  std::string problem;  // empty when nothing was wrong
};

// The "Priority" value under the settings key, then given (missing when none, named givenName in
// the problem: "--priority", "priority="). A stored value that cannot be read or does not convert
// gives way to the default, a given one that does not convert to the stored one; each leaves its
// problem.
SpeedChoice ChooseSpeed(ValueStore& store, std::optional<std::string_view> given, std::string_view givenName);

}  // namespace calyx
