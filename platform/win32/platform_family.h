// The Windows platform family, which decides who locks the screen: the NT family locks it itself
// and the saver asks for no password; the 9x family and Win32s leave it to the saver's own.
#pragma once

#include <cstdint>

namespace calyx::win32 {

// A type of its own, so that a family never passes for "the system locks the screen".
enum class PlatformFamily : uint8_t { Win32s = 0, Windows9x = 1, NT = 10 };

// The operating system's platform identifier (0 Win32s, 1 Windows 9x, 2 NT) as its family. Any other
// identifier gives Win32s: not the NT family, so the saver's own password stays in force.
constexpr PlatformFamily WindowsPlatform(uint32_t platformId) {
  switch (platformId) {
    case 1:
      return PlatformFamily::Windows9x;
    case 2:
      return PlatformFamily::NT;
    default:
      return PlatformFamily::Win32s;
  }
}

}  // namespace calyx::win32
