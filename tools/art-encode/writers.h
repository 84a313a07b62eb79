// The delivered formats. Each writer fails with std::runtime_error rather than write a file
// that breaks the rules the program relies on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "raster.h"

namespace calyx::art {

// Baseline, 8-bit, YCbCr without subsampling, one interleaved scan, JFIF and Adobe (transform 1)
// markers; restart_interval 0 writes no restart markers.
void WriteJpeg(const Raster& raster, const std::string& path, int quality, int restart_interval);

// 24-bit uncompressed bottom-up DIB. With a key, the top-left pixel and the whole one-pixel border
// must already be that colour, so that the picture's field reads as transparent.
void WriteBmp24(const Raster& raster, const std::string& path, const std::optional<Rgba>& key);

// 8 bits per pixel, palette white, black, white: pixels darker than mid-grey become black (index 1).
void WriteMask(const Raster& raster, const std::string& path);

// One 32 x 32 image of 16 colours: each opaque pixel takes the nearest palette colour, pixels with
// alpha below half become transparent through the AND mask.
void WriteIcon(const Raster& raster, const std::string& path, const std::vector<Rgba>& palette);

}  // namespace calyx::art
