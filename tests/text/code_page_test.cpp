// The texts' code page: typed UTF-8 text in it, and its table.
#include "text/code_page.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

TEST(Windows1252FromUtf8, EachCharacterOneByteAndTheRestLeftOut) {
  EXPECT_EQ(Windows1252FromUtf8("abc 12"), "abc 12");
  EXPECT_EQ(Windows1252FromUtf8("\xC3\xA8"), "\xE8");          // è, the same code point
  EXPECT_EQ(Windows1252FromUtf8("\xE2\x82\xAC"), "\x80");      // €, from the 0x80 … 0x9F row
  EXPECT_EQ(Windows1252FromUtf8("\xC5\xB8"), "\x9F");          // Ÿ
  EXPECT_EQ(Windows1252FromUtf8("a\xE2\x86\x92" "b"), "ab");   // → is not in the code page
  EXPECT_EQ(Windows1252FromUtf8("a\xF0\x9F\x98\x80" "b"), "ab");  // nor anything beyond 16 bits
  EXPECT_EQ(Windows1252FromUtf8("a\x80" "b"), "ab");           // a stray continuation byte
}

TEST(Windows1252CodePoint, TheHighRowDiffersTheRestIsLatin1) {
  EXPECT_EQ(Windows1252CodePoint(0x41), 0x41u);
  EXPECT_EQ(Windows1252CodePoint(0x80), 0x20ACu);
  EXPECT_EQ(Windows1252CodePoint(0x9F), 0x178u);
  EXPECT_EQ(Windows1252CodePoint(0xB0), 0xB0u);  // the degree sign of the Italian sheet
}

}  // namespace
}  // namespace calyx
