// Registry operations over the in-memory store: every value type, the integer reading, the written
// form, key creation and the fall-back to the root.
#include "settings/registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/error.h"
#include "support/registry_error_text.h"
#include "settings/memory_store.h"

namespace calyx {

namespace {

using namespace std::string_literals;
using test::ErrorText;

const std::string kSettings = RootedKey("Software\\Durnex\\Corvane Oriel Calyx");

StoredValue Value(ValueType type, std::string data) {
  return {type, std::move(data)};
}

TEST(RegReadString, EveryValueType) {
  const struct {
    const char* what;
    std::optional<StoredValue> stored;
    std::optional<std::string> text;  // nothing: invalid data type
  } cases[] = {
      {"missing", std::nullopt, "default"},
      {"string", Value(ValueType::String, "abc\0"s), "abc"},
      {"empty string", Value(ValueType::String, ""), ""},
      {"only a zero", Value(ValueType::String, "\0"s), ""},
      {"zero in the middle", Value(ValueType::String, "ab\0cd\0"s), "ab"},
      {"no terminating zero", Value(ValueType::String, "abc"), "abc"},
      {"written form", Value(ValueType::String, "pw\0\0"s), "pw"},
      {"expandable, not expanded", Value(ValueType::ExpandString, "%HOME%\\x\0"s), "%HOME%\\x"},
      {"dword", Value(ValueType::Dword, "\x4B\0\0\0"s), std::nullopt},
      {"dword without data", Value(ValueType::Dword, ""), ""},
      {"binary", Value(ValueType::Binary, "ab"), std::nullopt},
      {"multi-string", Value(ValueType::MultiString, "a\0b\0\0"s), std::nullopt},
      {"none", Value(ValueType::None, "a"), std::nullopt},
      {"qword", Value(static_cast<ValueType>(11), "12345678"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryValueStore store;
    if (c.stored) {
      store.document().SetValue(kSettings, "password", *c.stored);
    }
    if (c.text) {
      EXPECT_EQ(RegReadString(store, SettingsKey, "password", "default"), *c.text);
    } else {
      EXPECT_EQ(ErrorText([&] { RegReadString(store, SettingsKey, "password", "default"); }),
                "Invalid data type for 'password'");
    }
  }
}

TEST(RegReadInteger, ConvertsStringValuesOnly) {
  const struct {
    const char* what;
    std::optional<StoredValue> stored;
    std::optional<int32_t> value;  // nothing: invalid data type
  } cases[] = {
      {"missing", std::nullopt, 50},
      {"75", Value(ValueType::String, "75\0"s), 75},
      {"empty", Value(ValueType::String, "\0"s), 50},
      {"letters", Value(ValueType::String, "fast\0"s), 50},
      {"hex", Value(ValueType::String, "$10\0"s), 16},
      {"blanks and sign", Value(ValueType::String, "  -3\0"s), -3},
      {"out of range", Value(ValueType::String, "2147483648\0"s), 50},
      {"expandable", Value(ValueType::ExpandString, "130\0"s), 130},
      {"digits before a zero byte", Value(ValueType::String, "12\0x"s), 12},
      {"dword", Value(ValueType::Dword, "\x4B\0\0\0"s), std::nullopt},
      {"binary", Value(ValueType::Binary, "75"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryValueStore store;
    if (c.stored) {
      store.document().SetValue(kSettings, "Priority", *c.stored);
    }
    if (c.value) {
      EXPECT_EQ(RegReadInteger(store, SettingsKey, "Priority", 50), *c.value);
    } else {
      EXPECT_EQ(ErrorText([&] { RegReadInteger(store, SettingsKey, "Priority", 50); }),
                "Invalid data type for 'Priority'");
    }
  }
}

TEST(Registry, ReadingCreatesTheKeyAndWritesNoValue) {
  MemoryValueStore store;
  EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 50);
  ASSERT_EQ(store.document().sections().size(), 1u);
  EXPECT_EQ(store.document().sections()[0].key, kSettings);
  EXPECT_TRUE(store.document().sections()[0].values.empty());
}

TEST(Registry, WrittenStringHasTwoTrailingZerosAndReadsBack) {
  MemoryValueStore store;
  store.document().SetValue(kSettings, "password", Value(ValueType::Dword, "\1\0\0\0"s));
  RegWriteString(store, SettingsKey, kPasswordValue, "hRkT");
  const StoredValue* stored = store.document().FindValue(kSettings, "password");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, Value(ValueType::String, "hRkT\0\0"s));
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), "hRkT");

  RegWriteString(store, SettingsKey, kPasswordValue, "");
  EXPECT_EQ(store.document().FindValue(kSettings, "password")->data, "\0\0"s);
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), "");
}

TEST(Registry, NamesCompareWithoutLetterCase) {
  MemoryValueStore store;
  RegWriteString(store, "\\SOFTWARE\\durnex\\Corvane Oriel Calyx", "PASSWORD", "x");
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), "x");
  EXPECT_EQ(store.document().sections().size(), 1u);
}

TEST(Registry, RefusedWriteFails) {
  MemoryValueStore store;
  store.refuse_writes = true;
  EXPECT_EQ(ErrorText([&] { RegWriteString(store, SettingsKey, kPasswordValue, "x"); }),
            "Failed to set data for 'password'");
}

TEST(Registry, KeyThatCannotBeMadeLeavesTheOperationOnTheRoot) {
  MemoryValueStore store;
  store.refuse_keys = true;
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), CancelMark);
  RegWriteString(store, SettingsKey, kPasswordValue, "x");
  EXPECT_EQ(store.document().FindValue(kSettings, "password"), nullptr);
  ASSERT_NE(store.document().FindValue(kCurrentUserRoot, "password"), nullptr);
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), "x");
}

}  // namespace
}  // namespace calyx
