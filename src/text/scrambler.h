// The reversible scrambler of the stored password: a key byte added to every character, then each
// byte written as two symbols of a sixteen-symbol alphabet (all high halves first).
#pragma once

#include <string>
#include <string_view>

#include "text/scramble_values.h"

namespace calyx {

// An empty key leaves the text as it is. With an alphabet of exactly sixteen characters the result
// has two symbols per character; otherwise it holds the key-step bytes themselves.
std::string EncodeText(std::string_view text, std::string_view key, std::string_view alphabet);
// Undoes EncodeText. With a sixteen-character alphabet an odd last character takes no part, and a
// character outside the alphabet counts with its own code.
std::string DecodeText(std::string_view text, std::string_view key, std::string_view alphabet);

}  // namespace calyx
