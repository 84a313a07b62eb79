// The speed from a stored text and a run's own, and the problem each bad one leaves.
#include "host/speed_choice.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(ChooseSpeed, TheRunsOwnOverTheStoredOverTheDefaultEachBadOneNamed) {
  const std::optional<std::string_view> none;
  const struct {
    std::optional<std::string_view> stored, given;
    int32_t priority;
    std::string problem;
  } cases[] = {
      {none, none, 50, ""},
      {"70", none, 70, ""},
      {"70", "-5", -5, ""},
      {none, "129", 129, ""},
      {"fast", none, 50, "The stored Priority 'fast' is not a valid integer value; 50 is used."},
      {"fast", "80", 80, "The stored Priority 'fast' is not a valid integer value; 50 is used."},
      {"70", "x", 70, "priority=: 'x' is not a valid integer value."},
      {"", "", 50,
       "The stored Priority '' is not a valid integer value; 50 is used. priority=: '' is not a valid integer value."},
  };
  for (const auto& c : cases) {
    const SpeedChoice choice = ChooseSpeed(c.stored, c.given, "priority=");
    EXPECT_EQ(choice.priority, c.priority) << c.stored.value_or("(none)") << " / " << c.given.value_or("(none)");
    EXPECT_EQ(choice.problem, c.problem) << c.stored.value_or("(none)") << " / " << c.given.value_or("(none)");
  }
}

}  // namespace
}  // namespace calyx
