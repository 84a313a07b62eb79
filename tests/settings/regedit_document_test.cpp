// The REGEDIT4 text: what a hand-written or regedit-written file reads as, exact round trips of
// every value, and the line of every kind of garbage.
#include "settings/regedit_document.h"

#include <gtest/gtest.h>

#include <string>

namespace calyx {
namespace {

using namespace std::string_literals;

TEST(Regedit, ReadsEveryValueForm) {
  const std::string text =
      "REGEDIT4\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\r\n"
      "\"Priority\"=\"75\"\r\n"
      "\"quoted \\\"name\\\"\" = \"C:\\\\dir\\\\\"\r\n"
      "@=\"default\"\r\n"
      "\"speed\"=dword:0000004b\r\n"
      "\"blob\"=hex:01,ff,\\\r\n"
      "  00\r\n"
      "\"path\"=hex(2):25,00\r\n"
      "\"list\"=hex(7):61,00,00\r\n"
      "\"empty\"=hex:\r\n"
      "\"q\"=hex(b):01,02,03,04,05,06,07,08\r\n"
      "[HKEY_CURRENT_USER]\r\n"
      "\"top\"=\"\"\r\n";
  const RegDocument document = ParseRegedit(text);
  const std::string key = "hkey_current_user\\software\\durnex\\corvane oriel calyx";
  const struct {
    std::string key, name;
    StoredValue value;
  } cases[] = {
      {key, "priority", {ValueType::String, "75\0"s}},
      {key, "quoted \"name\"", {ValueType::String, "C:\\dir\\\0"s}},
      {key, "", {ValueType::String, "default\0"s}},
      {key, "speed", {ValueType::Dword, "\x4b\0\0\0"s}},
      {key, "blob", {ValueType::Binary, "\x01\xff\0"s}},
      {key, "path", {ValueType::ExpandString, "%\0"s}},
      {key, "list", {ValueType::MultiString, "a\0\0"s}},
      {key, "empty", {ValueType::Binary, ""}},
      {key, "q", {static_cast<ValueType>(11), "\1\2\3\4\5\6\7\x08"s}},
      {"HKEY_CURRENT_USER", "top", {ValueType::String, "\0"s}},
  };
  for (const auto& c : cases) {
    const StoredValue* value = document.FindValue(c.key, c.name);
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(*value, c.value) << c.name;
  }
  EXPECT_EQ(document.sections().size(), 2u);
}

TEST(Regedit, EveryValueSurvivesWritingAndReading) {
  RegDocument document;
  const std::string key = "HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx";
  const StoredValue values[] = {
      {ValueType::String, "plain\0"s},
      {ValueType::String, "pw\0\0"s},            // the written form: not a plain "text"
      {ValueType::String, "no terminator"},
      {ValueType::String, ""},
      {ValueType::String, "line\nbreak\0"s},
      {ValueType::String, "\\ \" ; [x] \xFF\0"s},
      {ValueType::ExpandString, "%PATH%\0"s},
      {ValueType::Dword, "\x01\x02\x03\x04"s},
      {ValueType::Dword, "\x01\x02"s},
      {ValueType::Binary, "\0\x80\xFF"s},
      {ValueType::MultiString, "a\0bc\0\0"s},
      {ValueType::None, ""},
      {static_cast<ValueType>(0x12345678), "x"},
  };
  int i = 0;
  for (const StoredValue& value : values) {
    document.SetValue(key, std::string("v").append(std::to_string(i++)), value);
  }
  document.SetValue(key, "", {ValueType::String, "at\0"s});
  document.SetValue(key, "name \"with\" \\ and = [", {ValueType::Dword, "\0\0\0\0"s});
  document.AddKey("HKEY_LOCAL_MACHINE\\Other");

  const std::string text = SerializeRegedit(document);
  EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
  EXPECT_NE(text.find("\"v0\"=\"plain\"\n"), std::string::npos);
  EXPECT_NE(text.find("\"v7\"=dword:04030201\n"), std::string::npos);
  const RegDocument back = ParseRegedit(text);
  ASSERT_EQ(back.sections().size(), document.sections().size());
  for (size_t s = 0; s < document.sections().size(); ++s) {
    const RegSection& section = document.sections()[s];
    EXPECT_EQ(back.sections()[s].key, section.key);
    ASSERT_EQ(back.sections()[s].values.size(), section.values.size());
    for (size_t v = 0; v < section.values.size(); ++v) {
      EXPECT_EQ(back.sections()[s].values[v].name, section.values[v].name);
      EXPECT_EQ(back.sections()[s].values[v].value, section.values[v].value) << section.values[v].name;
    }
  }
}

TEST(Regedit, RepeatedKeysMergeAndTheLastValueCounts) {
  const RegDocument document = ParseRegedit(
      "REGEDIT4\n[K]\n\"a\"=\"1\"\n[L]\n[k]\n\"A\"=\"2\"\n\"b\"=\"3\"\n");
  EXPECT_EQ(document.sections().size(), 2u);
  EXPECT_EQ(document.FindValue("K", "a")->data, "2\0"s);
  EXPECT_EQ(document.FindValue("K", "b")->data, "3\0"s);
}

TEST(Regedit, BlankTextIsAnEmptyDocument) {
  EXPECT_TRUE(ParseRegedit("").sections().empty());
  EXPECT_TRUE(ParseRegedit("\n  \r\n").sections().empty());
  EXPECT_TRUE(ParseRegedit("REGEDIT4").sections().empty());
}

TEST(Regedit, GarbageNamesItsLine) {
  const struct {
    std::string text;
    size_t line;
  } cases[] = {
      {"Windows Registry Editor Version 5.00\n[K]\n", 1},
      {"\n\nregedit4\n", 3},
      {"\x89PNG\r\n\x1a\n\0\0\0"s, 1},
      {"REGEDIT4\n\"a\"=\"1\"\n", 2},
      {"REGEDIT4\n[K]\n\"a\"=\"1\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=\"1\" x\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=\"\\n\"\n", 3},
      {"REGEDIT4\n[K]\n\"a\" \"1\"\n", 3},
      {"REGEDIT4\n[K]\na=\"1\"\n", 3},
      {"REGEDIT4\n[K\n", 2},
      {"REGEDIT4\n[]\n", 2},
      {"REGEDIT4\n[-K]\n", 2},
      {"REGEDIT4\n[K]\n\"a\"=-\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=dword:123456789\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=dword:\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=dword:xyz\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=hex:1,,2\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=hex:100\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=hex(z):00\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=hex(2)00\n", 3},
      {"REGEDIT4\n[K]\n\"a\"=hex:00,\\", 3},
      {"REGEDIT4\n[K]\n\"a\"=hex:00,\\\n  zz\n", 4},
      {"REGEDIT4\n[K]\n\"a\"=42\n", 3},
  };
  for (const auto& c : cases) {
    try {
      ParseRegedit(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const RegeditFormatError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text << " -> " << error.what();
      EXPECT_FALSE(error.reason().empty());
    }
  }
}

TEST(Regedit, NamesWithLineBreaksAreNotWritten) {
  RegDocument key_break;
  key_break.AddKey("HKEY_CURRENT_USER\\a\nb");
  EXPECT_THROW(SerializeRegedit(key_break), RegistryError);
  RegDocument name_break;
  name_break.SetValue("HKEY_CURRENT_USER", "a\rb", {ValueType::String, "x\0"s});
  EXPECT_THROW(SerializeRegedit(name_break), RegistryError);
}

}  // namespace
}  // namespace calyx
