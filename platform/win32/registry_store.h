// The current user's registry as the core's value store: key paths under HKEY_CURRENT_USER.
#pragma once

#include "settings/value_store.h"

namespace calyx::win32 {

class RegistryStore : public ValueStore {
 public:
  bool CreateKey(std::string_view key) override;
  std::optional<StoredValue> ReadValue(std::string_view key, std::string_view name) const override;
  bool WriteValue(std::string_view key, std::string_view name, const StoredValue& value) override;
};

}  // namespace calyx::win32
