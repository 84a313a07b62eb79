// The speed of a run chosen from the stored text and a text given for this run only, with what was
// wrong with either for the front end to show: decided here for every front end that takes both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calyx {

struct SpeedChoice {
  int32_t priority = 0;
  std::string problem;  // empty when nothing was wrong
};

// stored: the "Priority" value kept under the settings key, missing when none. given: the run's own
// text, missing when none, named givenName in the problem (a page's "priority="). A stored value that
// does not convert gives way to the default, a given one that does not convert to the stored one;
// each leaves its problem.
SpeedChoice ChooseSpeed(std::optional<std::string_view> stored, std::optional<std::string_view> given,
                        std::string_view givenName);

}  // namespace calyx
