// Fuzzes a hosted run's speed: a stored Priority of any type and bytes (or none) and any given text;
// the choice never throws, takes the given text when it converts, and leaves the store as it was.
#include "host/speed_choice.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "base/error.h"
#include "fuzz_check.h"
#include "host/frame_interval.h"
#include "settings/memory_store.h"
#include "settings/registry.h"
#include "text/integer_text.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool hasStored = input.ConsumeBool();
  const bool hasGiven = input.ConsumeBool();
  // Mostly the types a store holds, sometimes any code at all.
  const auto type = static_cast<ValueType>(input.ConsumeBool() ? input.ConsumeIntegral<uint32_t>()
                                                               : input.ConsumeIntegralInRange<uint32_t>(0, 11));
  const std::string storedData = input.ConsumeRandomLengthString(4096);
  const std::string given = input.ConsumeRemainingBytesAsString();

  MemoryValueStore store;
  const std::string key = RootedKey(SettingsKey.substr(1));
  if (hasStored) store.document().SetValue(key, kPriorityValue, {type, storedData});

  // What the stored value alone gives, by the plain registry read.
  int32_t storedPriority = kDefaultPriority;
  bool storedGood = true;
  try {
    storedPriority = RegReadInteger(store, SettingsKey, kPriorityValue, kDefaultPriority);
    storedGood = TryStrToInt(RegReadString(store, SettingsKey, kPriorityValue, "50")).has_value();
  } catch (const RegistryError&) {
    storedGood = false;
  }

  const std::optional<std::string_view> givenText = hasGiven ? std::optional<std::string_view>(given) : std::nullopt;
  const SpeedChoice choice = ChooseSpeed(store, givenText, "--priority");

  const std::optional<int32_t> givenValue = hasGiven ? TryStrToInt(given) : std::nullopt;
  Require(choice.priority == givenValue.value_or(storedPriority),
          "the given speed when it converts, else the stored one, else the default");
  Require(choice.problem.empty() == (storedGood && (!hasGiven || givenValue)),
          "a problem is told exactly when a value is bad");
  Require(choice.problem.empty() || choice.problem.back() == '.', "a problem is told as a sentence");

  const StoredValue* kept = store.document().FindValue(key, kPriorityValue);
  Require(hasStored ? kept != nullptr && *kept == StoredValue{type, storedData} : kept == nullptr,
          "choosing a speed leaves the store as it was");
  return 0;
}
