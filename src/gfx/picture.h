// Decoding the program's pictures: JPEG through libjpeg-turbo, Windows DIBs (24-bit, and 8-bit with
// a palette), and the resource loaders built on them. Failures raise DecodeError or ResourceNotFound.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gfx/bitmap.h"
#include "gfx/resource_catalogue.h"

namespace calyx {

// Full size, RGB, no quantisation, accurate integer IDCT. Data that the decoder would have to
// patch over (truncated, corrupt entropy data) fails like any other decoder error.
Image DecodeJpeg(std::span<const uint8_t> bytes);

struct JpegSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The picture's size from its header alone; a bad header raises DecodeError.
JpegSize ReadJpegSize(std::span<const uint8_t> bytes);

// A .bmp file, or a packed DIB as a Windows bitmap resource holds it (no file header).
// Palette pictures come out as 24-bit pixels of their palette colours.
Image DecodeDib(std::span<const uint8_t> bytes);

// Decodes the "JPEG" resource into *target (resized to the picture); a bad header leaves it untouched.
// With no target the picture's header is still read and checked.
void LoadJpegResource(const ResourceCatalogue& catalogue, Image* target, std::string_view name);

// The "BITMAP" resource of that name, as 24-bit pixels.
Image LoadBitmapResource(const ResourceCatalogue& catalogue, std::string_view name);

}  // namespace calyx
