// The speed from the stored value and a run's own, and the problem each bad one leaves.
#include "host/speed_choice.h"

#include <gtest/gtest.h>

#include "settings/memory_store.h"
#include "settings/registry.h"

namespace calyx {
namespace {

TEST(ChooseSpeed, TheRunsOwnOverTheStoredOverTheDefaultEachBadOneNamed) {
  const std::optional<std::string_view> none;
  const StoredValue dword{ValueType::Dword, std::string("\x46\0\0\0", 4)};
  const struct {
    std::optional<StoredValue> stored;
    std::optional<std::string_view> given;
    int32_t priority;
    std::string problem;
  } cases[] = {
      {{}, none, 50, ""},
      {StoredValue{ValueType::String, std::string("70\0", 3)}, none, 70, ""},
      {StoredValue{ValueType::String, std::string("70\0", 3)}, "-5", -5, ""},
      {{}, "129", 129, ""},
      {StoredValue{ValueType::String, "fast"}, none, 50,
       "The stored Priority 'fast' is not a valid integer value; 50 is used."},
      {StoredValue{ValueType::String, "fast"}, "80", 80,
       "The stored Priority 'fast' is not a valid integer value; 50 is used."},
      {dword, "80", 80, "Invalid data type for 'Priority'; 50 is used."},
      {StoredValue{ValueType::String, "70"}, "x", 70, "--priority: 'x' is not a valid integer value."},
      {StoredValue{ValueType::String, std::string("\0", 1)}, "", 50,
       "The stored Priority '' is not a valid integer value; 50 is used. --priority: '' is not a valid integer "
       "value."},
  };
  for (const auto& c : cases) {
    MemoryValueStore store;
    if (c.stored) store.document().SetValue(RootedKey(SettingsKey.substr(1)), kPriorityValue, *c.stored);
    const SpeedChoice choice = ChooseSpeed(store, c.given, "--priority");
    SCOPED_TRACE((c.stored ? c.stored->data : "(none)") + " / " + std::string(c.given.value_or("(none)")));
    EXPECT_EQ(choice.priority, c.priority);
    EXPECT_EQ(choice.problem, c.problem);
  }
}

TEST(ChooseSpeed, AStoreThatCannotBeReachedGivesWayToTheDefault) {
  class Unreachable : public MemoryValueStore {
    std::optional<StoredValue> ReadValue(std::string_view, std::string_view) const override {
      throw RegistryError("The settings cannot be read");
    }
  } store;
  const SpeedChoice choice = ChooseSpeed(store, std::nullopt, "priority=");
  EXPECT_EQ(choice.priority, 50);
  EXPECT_EQ(choice.problem, "The settings cannot be read; 50 is used.");
}

}  // namespace
}  // namespace calyx
