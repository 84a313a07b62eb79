// Sheets are Windows-1252 bytes and stay bytes: nothing here decodes them.
#include "scene/info_sheet.h"

#include "text/text_utils.h"

namespace calyx {

std::string_view InfoSheetName(std::string_view program_path) {
  return LowerText(program_path).find("salvaschermo") != std::string::npos ? "INFOIT" : "INFOEN";
}

std::vector<std::string> SplitSheetLines(std::span<const uint8_t> text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(text[i]);
    if (c != '\r' && c != '\n') {
      line.push_back(c);
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace calyx
