// Registry operations of the saver's settings: each opens (and so creates) its key, does one read
// or write, and keeps nothing. A key that can be neither opened nor created leaves the operation on
// the root, as the platform's registry object does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/value_store.h"

namespace calyx {

// Under the current user's root; the leading backslash makes the path start at that root.
inline constexpr std::string_view SettingsKey = "\\Software\\Durnex\\Corvane Oriel Calyx";
// The prompt's Cancel answer and the read of a missing password; it decodes to the empty text.
inline constexpr std::string_view CancelMark = "\xFF";
inline constexpr std::string_view kPriorityValue = "Priority";
inline constexpr std::string_view kPasswordValue = "password";

// The text of a string value up to its first zero byte; Default when the value is missing. Throws
// RegistryError "Invalid data type for '%s'" for data of a non-string type.
std::string RegReadString(ValueStore& root, std::string_view key, std::string_view name,
                          std::string_view defaultValue);
// The string value read as RegReadString does, converted by the platform's integer conversion;
// Default when it is missing or does not convert.
int32_t RegReadInteger(ValueStore& root, std::string_view key, std::string_view name, int32_t defaultValue);
// Stores value as a string value of n + 2 bytes, the last two zero. Throws RegistryError
// "Failed to set data for '%s'" when the store refuses.
void RegWriteString(ValueStore& root, std::string_view key, std::string_view name, std::string_view value);

}  // namespace calyx
