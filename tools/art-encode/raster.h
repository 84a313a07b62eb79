// An 8-bit RGBA raster read from the renderer's PNG or a PPM, rows top-down; what every writer takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace calyx::art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // width * height, row-major from the top

  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Picks the reader by the file's signature ("P6" or PNG); throws std::runtime_error on anything else.
Raster ReadRaster(const std::string& path);

}  // namespace calyx::art
