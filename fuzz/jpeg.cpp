// Fuzzes the JPEG loader: a picture of the size its header gives, or DecodeError.
#include "base/error.h"
#include "fuzz_check.h"
#include "gfx/picture.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JpegSize header;
  bool sized = true;
  try {
    header = ReadJpegSize({data, size});
    Require(header.width > 0 && header.height > 0, "a read header gives a size");
  } catch (const DecodeError&) {
    sized = false;
  }
  try {
    const Image image = DecodeJpeg({data, size});
    Require(sized && image.width() == header.width && image.height() == header.height,
            "a decoded picture has its header's size");
  } catch (const DecodeError&) {
  }
  return 0;
}
