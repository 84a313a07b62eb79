// Windows bitmap files: the 24-bit emblem and logo pictures and the 8-bit setup mask.
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "writers.h"

namespace calyx::art {
namespace {

class LittleEndian {
 public:
  void U16(uint32_t v) {
    Byte(static_cast<uint8_t>(v & 0xff));
    Byte(static_cast<uint8_t>((v >> 8) & 0xff));
  }
  void U32(uint32_t v) {
    U16(v & 0xffff);
    U16(v >> 16);
  }
  void Byte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// BITMAPFILEHEADER and BITMAPINFOHEADER of an uncompressed bottom-up picture.
void Headers(LittleEndian& out, const Raster& raster, uint32_t bits, uint32_t palette_entries, uint32_t stride) {
  uint32_t pixel_offset = 14 + 40 + 4 * palette_entries;
  uint32_t image_size = stride * static_cast<uint32_t>(raster.height);
  out.Byte('B');
  out.Byte('M');
  out.U32(pixel_offset + image_size);
  out.U32(0);
  out.U32(pixel_offset);
  out.U32(40);
  out.U32(static_cast<uint32_t>(raster.width));
  out.U32(static_cast<uint32_t>(raster.height));  // positive: bottom-up
  out.U16(1);
  out.U16(bits);
  out.U32(0);  // BI_RGB
  out.U32(image_size);
  out.U32(3780);  // 96 dpi
  out.U32(3780);
  out.U32(palette_entries);
  out.U32(palette_entries);
}

void Save(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error(path + ": write failed");
}

bool SameColour(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

void WriteBmp24(const Raster& raster, const std::string& path, const std::optional<Rgba>& key) {
  if (key) {
    for (int x = 0; x < raster.width; ++x) {
      for (int y : {0, raster.height - 1}) {
        if (!SameColour(raster.At(x, y), *key)) throw std::runtime_error(path + ": art touches the top or bottom edge");
      }
    }
    for (int y = 0; y < raster.height; ++y) {
      for (int x : {0, raster.width - 1}) {
        if (!SameColour(raster.At(x, y), *key)) throw std::runtime_error(path + ": art touches the left or right edge");
      }
    }
  }
  uint32_t stride = (static_cast<uint32_t>(raster.width) * 3 + 3) & ~3u;
  LittleEndian out;
  Headers(out, raster, 24, 0, stride);
  for (int y = raster.height - 1; y >= 0; --y) {
    for (int x = 0; x < raster.width; ++x) {
      const Rgba& p = raster.At(x, y);
      out.Byte(p.b);
      out.Byte(p.g);
      out.Byte(p.r);
    }
    for (uint32_t pad = static_cast<uint32_t>(raster.width) * 3; pad < stride; ++pad) out.Byte(0);
  }
  Save(path, out.bytes());
}

void WriteMask(const Raster& raster, const std::string& path) {
  uint32_t stride = (static_cast<uint32_t>(raster.width) + 3) & ~3u;
  LittleEndian out;
  Headers(out, raster, 8, 3, stride);
  for (uint8_t v : {255, 0, 255}) {  // white, black, white; blue, green, red, reserved
    out.Byte(v);
    out.Byte(v);
    out.Byte(v);
    out.Byte(0);
  }
  for (int y = raster.height - 1; y >= 0; --y) {
    for (int x = 0; x < raster.width; ++x) {
      const Rgba& p = raster.At(x, y);
      int luminance = (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
      out.Byte(luminance >= 128 && p.a >= 128 ? 0 : 1);
    }
    for (uint32_t pad = static_cast<uint32_t>(raster.width); pad < stride; ++pad) out.Byte(0);
  }
  Save(path, out.bytes());
}

}  // namespace calyx::art
