// The three registry operations over a value store.
#include "settings/registry.h"

#include <optional>

#include "base/error.h"
#include "text/integer_text.h"

namespace calyx {

namespace {

// The key the operation works on: the path without its leading backslash, or the root when the key
// can be neither opened nor created. That failure is not reported.
std::string_view OpenKey(ValueStore& root, std::string_view key) {
  if (!key.empty() && key.front() == '\\') {
    key.remove_prefix(1);
  }
  return root.CreateKey(key) ? key : std::string_view();
}

std::string StringData(const StoredValue& value, std::string_view name) {
  if (value.data.empty()) {
    return {};
  }
  if (value.type != ValueType::String && value.type != ValueType::ExpandString) {
    throw RegistryError("Invalid data type for '" + std::string(name) + "'");
  }
  return value.data.substr(0, value.data.find('\0'));
}

}  // namespace

std::string RegReadString(ValueStore& root, std::string_view key, std::string_view name,
                          std::string_view defaultValue) {
  const std::optional<StoredValue> value = root.ReadValue(OpenKey(root, key), name);
  return value ? StringData(*value, name) : std::string(defaultValue);
}

int32_t RegReadInteger(ValueStore& root, std::string_view key, std::string_view name, int32_t defaultValue) {
  const std::optional<StoredValue> value = root.ReadValue(OpenKey(root, key), name);
  if (!value) {
    return defaultValue;
  }
  return TryStrToInt(StringData(*value, name)).value_or(defaultValue);
}

void RegWriteString(ValueStore& root, std::string_view key, std::string_view name, std::string_view value) {
  // One NUL appended by the operation, one terminating zero added by the string write.
  StoredValue stored{ValueType::String, std::string(value)};
  stored.data.append(2, '\0');
  if (!root.WriteValue(OpenKey(root, key), name, stored)) {
    throw RegistryError("Failed to set data for '" + std::string(name) + "'");
  }
}

}  // namespace calyx
