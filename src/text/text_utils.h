// Text utilities on byte strings of the Windows ANSI code page: search and replace, tokens,
// letter case, random texts and the command-line text. Positions and counts are 16 bits wide.
// Texts longer than 65535 characters are handled whole (nothing is cut off or read out of range);
// where a result is 16 bits wide by its type, as the token count is, it wraps modulo 65536.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace calyx {

class Random;

std::string ReplaceFirst(std::string_view search, std::string_view replacement, std::string_view text);
// With all set, a replacement that contains the search text throws Error instead of never ending, and
// so does one whose new occurrences lengthen the text by 64 KiB more than replacing each occurrence
// of the original once would (as those that never end do).
std::string ReplaceText(std::string_view search, std::string_view replacement, std::string_view text,
                        bool all);
// One draw per character. The alphabet's length counts modulo 256: an empty alphabet gives character
// codes 0 … 254, and one whose length is a non-zero multiple of 256 uses its first 255 characters.
std::string RandomString(Random& random, uint16_t count, std::string_view alphabet);
// A count of 0 gives the empty text.
std::string LeftPart(std::string_view text, uint16_t count);
// The parameters after the program's name, each preceded by one blank.
std::string CommandLineText(std::span<const std::string> parameters);
uint16_t CountTokens(std::string_view text, char separator);
std::string GetToken(std::string_view text, char separator, uint16_t index);
std::string LowerText(std::string_view text);
std::string UpperText(std::string_view text);

}  // namespace calyx
