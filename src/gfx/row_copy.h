// Copying one short row of pixels, the commonest copy of a frame (bars are 6 pixels wide).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace calyx {

// Rows up to 64 bytes go as two overlapping fixed-size blocks, which inline, where a call to
// memcpy would cost more than the bytes. At least 3 bytes (one pixel).
inline void CopyRow(uint8_t* to, const uint8_t* from, std::size_t bytes) {
  if (bytes > 64) {
    std::memcpy(to, from, bytes);
  } else if (bytes >= 32) {
    std::memcpy(to, from, 32);
    std::memcpy(to + bytes - 32, from + bytes - 32, 32);
  } else if (bytes >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + bytes - 16, from + bytes - 16, 16);
  } else if (bytes >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + bytes - 8, from + bytes - 8, 8);
  } else {
    std::memcpy(to, from, 3);
    std::memcpy(to + bytes - 3, from + bytes - 3, 3);
  }
}

}  // namespace calyx
