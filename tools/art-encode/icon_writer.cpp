// A Windows icon file holding one 32 x 32, 4-bit image: XOR bitmap with its palette, then the AND mask.
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "writers.h"

namespace calyx::art {
namespace {

void U16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void U32(std::string& out, uint32_t v) {
  U16(out, v & 0xffff);
  U16(out, v >> 16);
}

uint8_t Nearest(const Rgba& p, const std::vector<Rgba>& palette) {
  int best = 0;
  long best_distance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long dr = p.r - palette[i].r, dg = p.g - palette[i].g, db = p.b - palette[i].b;
    long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

void WriteIcon(const Raster& raster, const std::string& path, const std::vector<Rgba>& palette) {
  constexpr int kSize = 32;
  if (raster.width != kSize || raster.height != kSize) throw std::runtime_error(path + ": the icon must be 32 x 32");
  if (palette.size() != 16) throw std::runtime_error(path + ": the icon palette needs 16 colours");
  if (palette[0].r != 0 || palette[0].g != 0 || palette[0].b != 0) {
    throw std::runtime_error(path + ": the icon palette's first colour must be black, the transparent pixels' colour");
  }

  constexpr uint32_t kXorBytes = kSize * kSize / 2;  // rows of 16 bytes, already 4-byte aligned
  constexpr uint32_t kAndBytes = kSize * 4;          // rows of 32 bits
  constexpr uint32_t kImageBytes = 40 + 16 * 4 + kXorBytes + kAndBytes;

  std::string out;
  U16(out, 0);  // ICONDIR
  U16(out, 1);
  U16(out, 1);
  out.push_back(kSize);  // ICONDIRENTRY
  out.push_back(kSize);
  out.push_back(16);
  out.push_back(0);
  U16(out, 1);
  U16(out, 4);
  U32(out, kImageBytes);
  U32(out, 6 + 16);

  U32(out, 40);  // BITMAPINFOHEADER, height doubled for the two masks
  U32(out, kSize);
  U32(out, 2 * kSize);
  U16(out, 1);
  U16(out, 4);
  U32(out, 0);
  U32(out, kXorBytes + kAndBytes);
  U32(out, 0);
  U32(out, 0);
  U32(out, 16);
  U32(out, 0);
  for (const Rgba& c : palette) {
    out.push_back(static_cast<char>(c.b));
    out.push_back(static_cast<char>(c.g));
    out.push_back(static_cast<char>(c.r));
    out.push_back(0);
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      auto index = [&](int column) -> uint8_t {
        const Rgba& p = raster.At(column, y);
        return p.a < 128 ? 0 : Nearest(p, palette);  // transparent pixels draw palette entry 0, which must be black
      };
      out.push_back(static_cast<char>(index(x) << 4 | index(x + 1)));
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (raster.At(byte * 8 + bit, y).a < 128) bits |= static_cast<uint8_t>(0x80 >> bit);
      }
      out.push_back(static_cast<char>(bits));
    }
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file.flush()) throw std::runtime_error(path + ": write failed");
}

}  // namespace calyx::art
