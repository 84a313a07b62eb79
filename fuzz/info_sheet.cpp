// Fuzzes the info sheet's splitting into lines and the choice of sheet by the program path.
#include "scene/info_sheet.h"

#include <string>

#include "fuzz_check.h"
#include "text/text_utils.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitSheetLines({data, size});
  size_t characters = 0;
  for (const std::string& line : lines) {
    Require(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
    characters += line.size();
  }
  size_t ends = 0;
  size_t kept = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '\r' && data[i] != '\n') {
      ++kept;
    } else if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')) {
      ++ends;
    }
  }
  const bool openLast = size > 0 && data[size - 1] != '\r' && data[size - 1] != '\n';
  Require(characters == kept, "every character but the line ends is kept");
  Require(lines.size() == ends + (openLast ? 1 : 0), "one line per line end, and the unended last");

  const std::string_view path = calyx::fuzz::AsText(data, size);
  const bool italian = LowerText(path).find("salvaschermo") != std::string::npos;
  Require(InfoSheetName(path) == (italian ? "INFOIT" : "INFOEN"), "the sheet follows the path");
  return 0;
}
