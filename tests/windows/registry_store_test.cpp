// The registry operations over the real registry of the current user (Wine's, under the tests'
// prefix): the key made on a read, the written form of n + 2 bytes, defaults and the wrong type.
#include "registry_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/error.h"
#include "settings/registry.h"

namespace calyx::win32 {
namespace {

constexpr char kKey[] = "Software\\CalyxTests\\Registry";

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\CalyxTests"); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\CalyxTests"); }

  static void Set(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }

  RegistryStore store;
  const std::string path = std::string("\\") + kKey;
};

TEST_F(RegistryStoreTest, AReadCreatesTheKeyAndGivesTheDefault) {
  EXPECT_EQ(RegReadInteger(store, path, "Priority", 50), 50);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD values = 99;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(values, 0u);
  RegCloseKey(key);
  EXPECT_EQ(RegReadString(store, path, "password", "\xFF"), "\xFF");
}

TEST_F(RegistryStoreTest, WritesNPlusTwoBytesAndReadsThemBack) {
  RegWriteString(store, path, "password", "bXXbXX");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  char data[16] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "password", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::string(data, size), std::string("bXXbXX\0\0", 8));
  EXPECT_EQ(RegReadString(store, path, "password", "\xFF"), "bXXbXX");
}

TEST_F(RegistryStoreTest, StringsConvertAndOtherTypesFail) {
  Set("Text", REG_SZ, "75", 3);
  Set("Empty", REG_SZ, "", 1);
  Set("Word", REG_SZ, "fast", 5);
  const DWORD number = 75;
  Set("Number", REG_DWORD, &number, sizeof number);
  EXPECT_EQ(RegReadInteger(store, path, "Text", 50), 75);
  EXPECT_EQ(RegReadInteger(store, path, "Empty", 50), 50);
  EXPECT_EQ(RegReadInteger(store, path, "Word", 50), 50);
  EXPECT_EQ(RegReadString(store, path, "Empty", "\xFF"), "");
  try {
    RegReadInteger(store, path, "Number", 50);
    ADD_FAILURE() << "a REG_DWORD was read";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'Number'");
  }
}

}  // namespace
}  // namespace calyx::win32
