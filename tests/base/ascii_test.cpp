#include "base/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace calyx {
namespace {

// Every byte: only the 26 letters of each case change, so accented letters of any code page stay.
TEST(Ascii, CaseChangesOnlyAsciiLetters) {
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<char>(i);
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    EXPECT_EQ(AsciiUpper(c), lower ? static_cast<char>(i - 32) : c) << i;
    EXPECT_EQ(AsciiLower(c), upper ? static_cast<char>(i + 32) : c) << i;
  }
  EXPECT_TRUE(SameIgnoringCase("Software\\Corvane", "SOFTWARE\\corvane"));
  EXPECT_FALSE(SameIgnoringCase("Velocit\xE0", "VELOCIT\xC0"));
  EXPECT_FALSE(SameIgnoringCase("I1", "I1 "));
  EXPECT_TRUE(SameIgnoringCase("", ""));
}

TEST(Ascii, HexDigits) {
  const std::string digits = "0123456789abcdef";
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<char>(i);
    const std::size_t at = digits.find(AsciiLower(c));
    EXPECT_EQ(HexDigitValue(c), at == std::string::npos ? -1 : static_cast<int>(at)) << i;
  }
}

}  // namespace
}  // namespace calyx
