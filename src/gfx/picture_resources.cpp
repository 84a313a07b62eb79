// The resource loaders: look the picture up, decode it completely, and only then hand it over, so
// that a failure of any kind leaves the caller's image as it was.
#include "gfx/picture.h"

namespace calyx {

void LoadJpegResource(const ResourceCatalogue& catalogue, Image* target, std::string_view name) {
  const std::span<const uint8_t> bytes = RequireResource(catalogue, "JPEG", name);
  if (target == nullptr) {
    ReadJpegSize(bytes);
    return;
  }
  *target = DecodeJpeg(bytes);
}

Image LoadBitmapResource(const ResourceCatalogue& catalogue, std::string_view name) {
  return DecodeDib(RequireResource(catalogue, "BITMAP", name));
}

}  // namespace calyx
