// The in-memory value store.
#include "settings/memory_store.h"

namespace calyx {

bool MemoryValueStore::CreateKey(std::string_view key) {
  // The root needs no section, so it succeeds even while refuse_keys is set.
  if (key.empty()) {
    return true;
  }
  if (refuse_keys) {
    return false;
  }
  // A key that already exists keeps its values.
  document_.AddKey(RootedKey(key));
  return true;
}

std::optional<StoredValue> MemoryValueStore::ReadValue(std::string_view key, std::string_view name) const {
  // The pointer leads into the document, so the value is copied out before later writes can move
  // it.
  const StoredValue* value = document_.FindValue(RootedKey(key), name);
  return value != nullptr ? std::optional<StoredValue>(*value) : std::nullopt;
}

bool MemoryValueStore::WriteValue(std::string_view key, std::string_view name, const StoredValue& value) {
  if (refuse_writes) {
    return false;
  }
  document_.SetValue(RootedKey(key), name, value);
  return true;
}

}  // namespace calyx
