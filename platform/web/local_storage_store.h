// The page's settings: the browser's localStorage, one item per registry key (the key's path with its
// leading backslash) holding a JSON object of the key's values, so that the core reads them as it
// reads the registry.
#pragma once

#include "settings/value_store.h"

namespace calyx::web {

// A JSON text reads as a string value, a JSON number as the string of its digits (either is what a
// person writes into the object), anything else as binary data, which the core refuses as of the
// wrong type. An item that is not a JSON object, or storage the browser denies, throws RegistryError.
class LocalStorageStore : public ValueStore {
 public:
  bool CreateKey(std::string_view) override { return true; }
  std::optional<StoredValue> ReadValue(std::string_view key, std::string_view name) const override;
  // The page keeps nothing of its own: every write is refused.
  bool WriteValue(std::string_view, std::string_view, const StoredValue&) override { return false; }
};

}  // namespace calyx::web
