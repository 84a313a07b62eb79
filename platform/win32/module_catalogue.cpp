// ModuleCatalogue: FindResource by name and type; "BITMAP" is the system's bitmap type (a packed DIB).
#include "module_catalogue.h"

#include <windows.h>

#include <string>

namespace calyx::win32 {

std::optional<std::span<const uint8_t>> ModuleCatalogue::Find(std::string_view type, std::string_view name) const {
  const std::string typeText(type);
  const std::string nameText(name);
  LPCSTR resourceType = CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, typeText.c_str(), -1, "BITMAP", -1) ==
                                CSTR_EQUAL
                            ? MAKEINTRESOURCEA(2)
                            : typeText.c_str();
  HRSRC found = FindResourceA(nullptr, nameText.c_str(), resourceType);
  if (found == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(nullptr, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return std::nullopt;
  // Module resources stay mapped for the life of the process.
  return std::span<const uint8_t>(static_cast<const uint8_t*>(bytes), SizeofResource(nullptr, found));
}

}  // namespace calyx::win32
