// Which sheet the program path selects, and how sheet text splits into lines.
#include "scene/info_sheet.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(InfoSheet, ItalianOnlyWhenThePathHoldsSalvaschermo) {
  struct Row {
    const char* path;
    const char* sheet;
  } rows[] = {
      {"C:\\WINDOWS\\SYSTEM\\Calyx.scr", "INFOEN"},
      {"C:\\Salvaschermo\\Calyx.scr", "INFOIT"},
      {"C:\\WINDOWS\\CALYX SALVASCHERMO.SCR", "INFOIT"},
      {"/usr/bin/xsalvaSCHERMOx", "INFOIT"},
      {"C:\\salva schermo\\calyx.scr", "INFOEN"},
      {"", "INFOEN"},
  };
  for (const Row& r : rows) EXPECT_EQ(InfoSheetName(r.path), r.sheet) << r.path;
}

std::vector<std::string> Split(const std::string& text) {
  return SplitSheetLines({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(InfoSheet, LinesSplitAtLineBreaks) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Split("a|b\r\nc\r\nd|e|f"), (Lines{"a|b", "c", "d|e|f"}));
  EXPECT_EQ(Split("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(Split("a\nb\rc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(Split("a\r\n\r\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(Split(""), Lines{});
  EXPECT_EQ(Split("Velocit\xE0|250\xB0"), (Lines{"Velocit\xE0|250\xB0"}));
}

}  // namespace
}  // namespace calyx
