// The platform's integer conversion of a text, shared by the window-handle token and the stored
// speed setting: leading blanks, an optional sign, then decimal digits or hexadecimal digits after
// "$" or "0x" ("0X" too, since command lines are upper-cased), the whole text, 32-bit signed range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace calyx {

// The value, or nothing when the text does not convert as a whole or lies outside the range.
std::optional<int32_t> TryStrToInt(std::string_view text);

// The value; throws ConvertError "'%s' is not a valid integer value" with the text in place of %s.
int32_t StrToInt(std::string_view text);

}  // namespace calyx
