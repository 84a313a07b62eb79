// calyx-art-encode: the last step of tools/make-art, and what regenerates the preview picture from a
// rendered frame. Reads a PNG or PPM and writes one delivered file.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "writers.h"

namespace {

using calyx::art::Rgba;

constexpr const char* kUsage =
    "usage: calyx-art-encode jpeg IN OUT [--quality Q] [--restart MCUS]\n"
    "       calyx-art-encode bmp IN OUT [--key R,G,B]\n"
    "       calyx-art-encode mask IN OUT\n"
    "       calyx-art-encode icon IN OUT --palette FILE\n"
    "       calyx-art-encode --versions\n"
    "IN is a PNG or a binary PPM (P6).\n";

int Number(const std::string& text, int low, int high) {
  size_t used = 0;
  int value = low - 1;
  try {
    value = std::stoi(text, &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  if (used != text.size() || value < low || value > high) {
    throw std::runtime_error("'" + text + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

Rgba ParseColour(const std::string& text) {
  if (text.size() == 7 && text[0] == '#') {
    auto channel = [&](size_t at) { return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    return {channel(1), channel(3), channel(5), 255};
  }
  size_t first = text.find(','), second = text.find(',', first + 1);
  if (first == std::string::npos || second == std::string::npos) throw std::runtime_error("bad colour '" + text + "'");
  return {static_cast<uint8_t>(Number(text.substr(0, first), 0, 255)),
          static_cast<uint8_t>(Number(text.substr(first + 1, second - first - 1), 0, 255)),
          static_cast<uint8_t>(Number(text.substr(second + 1), 0, 255)), 255};
}

// One colour a line ("#rrggbb"); blank lines and lines from "#" followed by a space are comments.
std::vector<Rgba> ReadPalette(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::vector<Rgba> palette;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.rfind("# ", 0) == 0) continue;
    palette.push_back(ParseColour(line.substr(0, 7)));
  }
  return palette;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--versions") {
    std::cout << "libjpeg-turbo " << LIBJPEG_TURBO_VERSION_NUMBER << " (libjpeg API " << JPEG_LIB_VERSION << ")\n"
              << "libpng " << png_get_libpng_ver(nullptr) << "\n";
    return 0;
  }
  if (args.size() < 3 || (args.size() - 3) % 2 != 0) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  int quality = 92, restart = 0;
  std::optional<Rgba> key;
  std::string palette;
  for (size_t i = 3; i < args.size(); i += 2) {
    if (args[i] == "--quality") {
      quality = Number(args[i + 1], 1, 100);
    } else if (args[i] == "--restart") {
      restart = Number(args[i + 1], 0, 65535);
    } else if (args[i] == "--key") {
      key = ParseColour(args[i + 1]);
    } else if (args[i] == "--palette") {
      palette = args[i + 1];
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  calyx::art::Raster raster = calyx::art::ReadRaster(args[1]);
  if (command == "jpeg") {
    calyx::art::WriteJpeg(raster, args[2], quality, restart);
  } else if (command == "bmp") {
    calyx::art::WriteBmp24(raster, args[2], key);
  } else if (command == "mask") {
    calyx::art::WriteMask(raster, args[2]);
  } else if (command == "icon" && !palette.empty()) {
    calyx::art::WriteIcon(raster, args[2], ReadPalette(palette));
  } else {
    std::cerr << kUsage;
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "calyx-art-encode: " << e.what() << "\n";
    return 1;
  }
}
