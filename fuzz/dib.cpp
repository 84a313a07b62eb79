// Fuzzes the DIB reader with bitmap files and packed DIBs: a picture whose every pixel can be read,
// or DecodeError.
#include "base/error.h"
#include "fuzz_check.h"
#include "gfx/picture.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const Image image = DecodeDib({data, size});
    Require(image.width() > 0 && image.height() > 0, "a decoded picture has pixels");
    const BitmapView view = image.view();
    unsigned sum = 0;
    for (int32_t y = 0; y < view.height; ++y) {
      for (int32_t x = 0; x < view.width; ++x) sum += view.PixelAt(x, y).g;
    }
    Require(sum <= 255u * static_cast<unsigned>(view.width) * static_cast<unsigned>(view.height), "pixels are bytes");
  } catch (const DecodeError&) {
  }
  return 0;
}
