// A store of typed named values under key paths, the way the registry of the current user holds
// them. Front ends implement it over the Windows registry or over a settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calyx {

// The registry's own type codes, so that any other code a store holds passes through unchanged.
enum class ValueType : uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  MultiString = 7,
};

struct StoredValue {
  ValueType type = ValueType::None;
  std::string data;  // the value's bytes exactly as stored, terminating zeros included

  bool operator==(const StoredValue&) const = default;
};

// Key paths are relative to the store's root, their parts separated by backslashes, the empty path
// naming the root itself. Key paths and value names compare without regard to ASCII letter case.
// A store may throw RegistryError with a text of its own when it cannot be reached at all.
class ValueStore {
 public:
  virtual ~ValueStore() = default;

  // Opens the key, creating it and any missing parents; false when it can be neither opened nor made.
  virtual bool CreateKey(std::string_view key) = 0;
  // The value, or nothing when the key or the value is missing.
  virtual std::optional<StoredValue> ReadValue(std::string_view key, std::string_view name) const = 0;
  // Stores the value in place of any value of that name; false when the store refuses the write.
  virtual bool WriteValue(std::string_view key, std::string_view name, const StoredValue& value) = 0;
};

}  // namespace calyx
