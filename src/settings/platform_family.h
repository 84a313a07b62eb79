// The platform family the password check asks for: the NT family never asks for the saver password.
#pragma once

#include <cstdint>

namespace calyx {

inline constexpr uint8_t kPlatformWin32s = 0;
inline constexpr uint8_t kPlatformWindows9x = 1;
inline constexpr uint8_t kPlatformNT = 10;

// The operating system's platform identifier (0 Win32s, 1 Windows 9x, 2 NT) as the family byte.
// Any other identifier gives 0: not the NT family, so the saver's own password stays in force.
constexpr uint8_t WindowsPlatform(uint32_t platformId) {
  switch (platformId) {
    case 1:
      return kPlatformWindows9x;
    case 2:
      return kPlatformNT;
    default:
      return kPlatformWin32s;
  }
}

}  // namespace calyx
