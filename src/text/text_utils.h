// Text utilities on byte strings of the Windows ANSI code page: search and replace, tokens,
// letter case, random texts and the command-line text. Positions and counts are 16 bits wide.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace calyx {

class Random;

std::string ReplaceFirst(std::string_view search, std::string_view replacement, std::string_view text);
std::string ReplaceText(std::string_view search, std::string_view replacement, std::string_view text,
                        bool all);
std::string RandomString(Random& random, uint16_t count, std::string_view alphabet);
std::string LeftPart(std::string_view text, uint16_t count);
// The parameters after the program's name, each preceded by one blank.
std::string CommandLineText(std::span<const std::string> parameters);
uint16_t CountTokens(std::string_view text, char separator);
std::string GetToken(std::string_view text, char separator, uint16_t index);
std::string LowerText(std::string_view text);
std::string UpperText(std::string_view text);

}  // namespace calyx
