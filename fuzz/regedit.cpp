// Fuzzes the REGEDIT4 reader: any text is a document or a format error with its line, and a document
// written out reads back as the same keys and values.
#include <string>

#include "fuzz_check.h"
#include "settings/regedit_document.h"

using namespace calyx;
using calyx::fuzz::Require;

namespace {

// Looks at section keys and value names only, not at the values' data. A line break in data
// therefore never excuses a refusal to write.
bool HoldsLineBreak(const RegDocument& document) {
  const auto breaks = [](const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; };
  for (const RegSection& section : document.sections()) {
    if (breaks(section.key)) return true;
    for (const RegEntry& entry : section.values) {
      if (breaks(entry.name)) return true;
    }
  }
  return false;
}

// Compares sections and values index by index, so a changed order counts as a difference. The size
// checks come first and keep every index into b in range.
bool Same(const RegDocument& a, const RegDocument& b) {
  if (a.sections().size() != b.sections().size()) return false;
  for (size_t s = 0; s < a.sections().size(); ++s) {
    const RegSection& x = a.sections()[s];
    const RegSection& y = b.sections()[s];
    if (x.key != y.key || x.values.size() != y.values.size()) return false;
    for (size_t v = 0; v < x.values.size(); ++v) {
      if (x.values[v].name != y.values[v].name || !(x.values[v].value == y.values[v].value)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = calyx::fuzz::AsText(data, size);
  RegDocument document;
  try {
    document = ParseRegedit(text);
  } catch (const RegeditFormatError& error) {
    Require(error.line() >= 1, "a format error names a line");
    return 0;
  }
  std::string written;
  try {
    // Only the writing stands inside this try. A format error from the reparse further down
    // escapes the function and ends the run as a failure.
    written = SerializeRegedit(document);
  } catch (const RegistryError&) {
    // The rule goes one way: a document with such a name that is written all the same must still
    // read back the same.
    Require(HoldsLineBreak(document), "only names with line breaks cannot be written");
    return 0;
  }
  Require(Same(ParseRegedit(written), document), "a written document reads back the same");
  return 0;
}
