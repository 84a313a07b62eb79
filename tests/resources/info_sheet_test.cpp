// The two info sheets follow the caption format: 34 CR LF-separated lines of 2 to 6 "|"-fields of
// 1 to 31 Windows-1252 characters, English in ASCII, Italian with its accents, both saying the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_structure.h"

namespace calyx::testing {
namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string ReadSheet(const char* path) {
  std::vector<uint8_t> bytes = ReadResourceFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Bytes that Windows-1252 leaves undefined, and control characters, have no place in a caption.
bool IsCaptionByte(unsigned char c) {
  return c >= 0x20 && c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

TEST(InfoSheets, FollowTheCaptionFormat) {
  for (const char* path : {"text/INFOEN.txt", "text/INFOIT.txt"}) {
    SCOPED_TRACE(path);
    std::string sheet = ReadSheet(path);
    ASSERT_FALSE(sheet.empty());
    EXPECT_NE(sheet.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    EXPECT_FALSE(sheet.ends_with("\r\n")) << "no line break after the last line";
    std::vector<std::string> lines = Split(sheet, "\r\n");
    EXPECT_EQ(lines.size(), 34u);
    for (size_t n = 0; n < lines.size(); ++n) {
      SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + lines[n]);
      std::vector<std::string> fields = Split(lines[n], "|");
      EXPECT_GE(fields.size(), 2u);
      EXPECT_LE(fields.size(), 6u);
      for (const std::string& field : fields) {
        EXPECT_FALSE(field.empty());
        EXPECT_LE(field.size(), 31u);
        for (unsigned char c : field) EXPECT_TRUE(IsCaptionByte(c)) << "byte " << int{c};
      }
    }
  }
}

TEST(InfoSheets, EnglishIsPlainAsciiAndItalianUsesAccentsAndTheDegreeSign) {
  for (unsigned char c : ReadSheet("text/INFOEN.txt")) EXPECT_LT(c, 0x80);
  std::string italian = ReadSheet("text/INFOIT.txt");
  EXPECT_NE(italian.find('\xB0'), std::string::npos) << "degree sign";
  EXPECT_NE(italian.find_first_of("\xE0\xE8\xE9\xEC\xF2\xF9"), std::string::npos) << "accented letter";
  EXPECT_EQ(italian.find("\xC3"), std::string::npos) << "looks like UTF-8";
}

TEST(InfoSheets, SayTheSameThingsLineByLine) {
  std::vector<std::string> english = Split(ReadSheet("text/INFOEN.txt"), "\r\n");
  std::vector<std::string> italian = Split(ReadSheet("text/INFOIT.txt"), "\r\n");
  ASSERT_EQ(english.size(), italian.size());
  for (size_t n = 0; n < english.size(); ++n) {
    EXPECT_EQ(Split(english[n], "|").size(), Split(italian[n], "|").size()) << english[n] << " / " << italian[n];
    // Figures are the same in both; only the decimal point becomes a comma.
    auto digits = [](const std::string& s) {
      std::string d;
      for (char c : s) {
        if (c >= '0' && c <= '9') d += c;
      }
      return d;
    };
    EXPECT_EQ(digits(english[n]), digits(italian[n])) << english[n] << " / " << italian[n];
  }
}

}  // namespace
}  // namespace calyx::testing
