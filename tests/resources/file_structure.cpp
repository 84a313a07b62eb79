// Marker and header walkers for the resource tests.
#include "file_structure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace calyx::testing {
namespace {

uint32_t U16Be(std::span<const uint8_t> b, size_t at) { return static_cast<uint32_t>(b[at] << 8 | b[at + 1]); }
uint32_t U16Le(std::span<const uint8_t> b, size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); }
uint32_t U32Le(std::span<const uint8_t> b, size_t at) { return U16Le(b, at) | U16Le(b, at + 2) << 16; }

}  // namespace

std::vector<uint8_t> ReadResourceFile(const std::string& relative_path) {
  std::ifstream in(std::string(CALYX_RESOURCE_DIR) + "/" + relative_path, std::ios::binary);
  EXPECT_TRUE(in) << relative_path << " is missing";
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

JpegStructure ParseJpeg(std::span<const uint8_t> b) {
  JpegStructure s;
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return s;
  size_t at = 2;
  int expected_restart = 0;
  while (at + 2 <= b.size()) {
    if (b[at] != 0xFF) return s;
    uint8_t marker = b[at + 1];
    if (marker == 0xD9) {
      s.well_formed = at + 2 == b.size();
      return s;
    }
    if (at + 4 > b.size()) return s;
    size_t length = U16Be(b, at + 2);
    size_t body = at + 4;
    if (length < 2 || at + 2 + length > b.size()) return s;
    size_t body_size = length - 2;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      s.frame_markers.push_back(marker);
      if (body_size < 6) return s;
      s.precision = b[body];
      s.height = static_cast<int>(U16Be(b, body + 1));
      s.width = static_cast<int>(U16Be(b, body + 3));
      int count = b[body + 5];
      if (body_size < 6 + 3 * static_cast<size_t>(count)) return s;
      for (int c = 0; c < count; ++c) {
        uint8_t sampling = b[body + 7 + 3 * c];
        s.components.push_back({b[body + 6 + 3 * c], sampling >> 4, sampling & 0x0F});
      }
    } else if (marker == 0xE0 && body_size >= 5 && std::equal(b.begin() + body, b.begin() + body + 5, "JFIF")) {
      s.jfif = true;
    } else if (marker == 0xEE && body_size >= 12 && std::equal(b.begin() + body, b.begin() + body + 5, "Adobe")) {
      s.adobe_transform = b[body + 11];
    } else if (marker == 0xDD && body_size >= 2) {
      s.restart_interval = static_cast<int>(U16Be(b, body));
    }
    at += 2 + length;
    if (marker == 0xDA) {
      ++s.scans;
      if (s.scans == 1) s.first_scan_components = b[body];
      // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
      while (at + 1 < b.size()) {
        if (b[at] == 0xFF && b[at + 1] != 0x00) {
          uint8_t next = b[at + 1];
          if (next < 0xD0 || next > 0xD7) break;
          ++s.restart_markers;
          s.restarts_in_order = s.restarts_in_order && next - 0xD0 == expected_restart;
          expected_restart = (expected_restart + 1) % 8;
          at += 2;
        } else {
          ++at;
        }
      }
    }
  }
  return s;
}

DibHeader ParseDib(std::span<const uint8_t> b) {
  DibHeader h;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    ADD_FAILURE() << "not a bitmap file";
    return h;
  }
  h.file_size = U32Le(b, 2);
  h.pixel_offset = U32Le(b, 10);
  h.info_size = U32Le(b, 14);
  h.width = static_cast<int32_t>(U32Le(b, 18));
  h.height = static_cast<int32_t>(U32Le(b, 22));
  h.planes = static_cast<uint16_t>(U16Le(b, 26));
  h.bits = static_cast<uint16_t>(U16Le(b, 28));
  h.compression = U32Le(b, 30);
  h.colours_used = U32Le(b, 46);
  size_t palette_at = 14 + h.info_size;
  for (uint32_t i = 0; i < h.colours_used && palette_at + 4 * i + 4 <= b.size(); ++i) {
    size_t p = palette_at + 4 * i;
    h.palette.push_back(static_cast<uint32_t>(b[p + 2]) << 16 | static_cast<uint32_t>(b[p + 1]) << 8 | b[p]);
  }
  return h;
}

}  // namespace calyx::testing
