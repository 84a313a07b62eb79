// Reading the structure of the delivered files without decoding their pixels: JPEG marker segments,
// Windows bitmap headers, icon directories. Each parser fails the calling test on malformed input.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace calyx::testing {

std::vector<uint8_t> ReadResourceFile(const std::string& relative_path);

struct JpegComponent {
  int id = 0;
  int h_sampling = 0;
  int v_sampling = 0;
};

struct JpegStructure {
  bool well_formed = false;  // SOI first, EOI last, every segment length inside the file
  std::vector<uint8_t> frame_markers;  // every SOFn seen (0xC0 is baseline)
  int precision = 0;
  int width = 0;
  int height = 0;
  std::vector<JpegComponent> components;
  int scans = 0;
  int first_scan_components = 0;
  bool jfif = false;
  int adobe_transform = -1;  // -1: no Adobe segment
  int restart_interval = 0;
  int restart_markers = 0;
  bool restarts_in_order = true;  // RST0..RST7 cycling without a gap
};

JpegStructure ParseJpeg(std::span<const uint8_t> bytes);

struct DibHeader {
  uint32_t file_size = 0;
  uint32_t pixel_offset = 0;
  uint32_t info_size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t planes = 0;
  uint16_t bits = 0;
  uint32_t compression = 0;
  uint32_t colours_used = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
};

DibHeader ParseDib(std::span<const uint8_t> bytes);

// Bytes of one stored row, padded to four.
inline uint32_t RowBytes(const DibHeader& h) { return (static_cast<uint32_t>(h.width) * h.bits + 31) / 32 * 4; }

}  // namespace calyx::testing
