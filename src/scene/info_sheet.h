// The info sheet behind the captions: which language the program path asks for, and its lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calyx {

// "INFOIT" when the lower-cased program path holds "salvaschermo" anywhere, else "INFOEN".
std::string_view InfoSheetName(std::string_view program_path);

// One entry per line; CR LF ends a line (as do a lone CR or LF), and the last line needs none.
std::vector<std::string> SplitSheetLines(std::span<const uint8_t> text);

}  // namespace calyx
