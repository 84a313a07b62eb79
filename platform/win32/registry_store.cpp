// RegistryStore: each call opens its key and closes it again; the empty path is HKEY_CURRENT_USER itself.
#include "registry_store.h"

#include <windows.h>

#include <string>

namespace calyx::win32 {

namespace {

// An open key, closed on leaving; the root itself is never closed.
class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (handle_ != nullptr && handle_ != HKEY_CURRENT_USER) RegCloseKey(handle_);
  }

  bool Create(std::string_view path) {
    if (path.empty()) return (handle_ = HKEY_CURRENT_USER), true;
    return RegCreateKeyExA(HKEY_CURRENT_USER, std::string(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &handle_, nullptr) == ERROR_SUCCESS;
  }
  bool Open(std::string_view path) {
    if (path.empty()) return (handle_ = HKEY_CURRENT_USER), true;
    return RegOpenKeyExA(HKEY_CURRENT_USER, std::string(path).c_str(), 0, KEY_READ, &handle_) == ERROR_SUCCESS;
  }
  HKEY handle() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

}  // namespace

bool RegistryStore::CreateKey(std::string_view key) {
  Key opened;
  return opened.Create(key);
}

std::optional<StoredValue> RegistryStore::ReadValue(std::string_view key, std::string_view name) const {
  Key opened;
  if (!opened.Open(key)) return std::nullopt;
  const std::string valueName(name);
  DWORD type = 0;
  DWORD size = 0;
  LONG status = RegQueryValueExA(opened.handle(), valueName.c_str(), nullptr, &type, nullptr, &size);
  std::string data;
  // The value may change between the two calls; ask again with the larger size.
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    data.resize(size);
    status = RegQueryValueExA(opened.handle(), valueName.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size);
    if (status == ERROR_SUCCESS) {
      data.resize(size);
      return StoredValue{static_cast<ValueType>(type), std::move(data)};
    }
  }
  return std::nullopt;
}

bool RegistryStore::WriteValue(std::string_view key, std::string_view name, const StoredValue& value) {
  Key opened;
  if (!opened.Create(key)) return false;
  return RegSetValueExA(opened.handle(), std::string(name).c_str(), 0, static_cast<DWORD>(value.type),
                        reinterpret_cast<const BYTE*>(value.data.data()),
                        static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

}  // namespace calyx::win32
