// Reads PNG (any colour type, through libpng's simplified API, without compositing) and binary PPM.
#include <png.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "raster.h"

namespace calyx::art {
namespace {

Raster ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error(path + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  Raster raster;
  raster.width = static_cast<int>(image.width);
  raster.height = static_cast<int>(image.height);
  raster.pixels.resize(static_cast<size_t>(raster.width) * raster.height);
  if (!png_image_finish_read(&image, nullptr, raster.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(path + ": " + image.message);
  }
  return raster;
}

// "P6 width height 255" and raw RGB triples, as the renderer's frame dumps write them.
Raster ReadPpm(const std::string& path, const std::string& bytes) {
  size_t pos = 2;
  auto number = [&]() {
    while (pos < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[pos])) || bytes[pos] == '#')) {
      if (bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else {
        ++pos;
      }
    }
    long value = 0;
    size_t start = pos;
    while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos])) && value < 100000) {
      value = value * 10 + (bytes[pos++] - '0');
    }
    if (pos == start) throw std::runtime_error(path + ": malformed PPM header");
    return value;
  };
  Raster raster;
  raster.width = static_cast<int>(number());
  raster.height = static_cast<int>(number());
  if (number() != 255) throw std::runtime_error(path + ": only 8-bit PPM is read");
  ++pos;  // the single whitespace byte before the samples
  size_t count = static_cast<size_t>(raster.width) * raster.height;
  if (raster.width <= 0 || raster.height <= 0 || bytes.size() < pos + 3 * count) {
    throw std::runtime_error(path + ": truncated PPM");
  }
  raster.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    raster.pixels[i] = {static_cast<uint8_t>(bytes[pos + 3 * i]), static_cast<uint8_t>(bytes[pos + 3 * i + 1]),
                        static_cast<uint8_t>(bytes[pos + 3 * i + 2]), 255};
  }
  return raster;
}

}  // namespace

Raster ReadRaster(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == '6') return ReadPpm(path, bytes);
  if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0) return ReadPng(path);
  throw std::runtime_error(path + ": neither PNG nor binary PPM");
}

}  // namespace calyx::art
