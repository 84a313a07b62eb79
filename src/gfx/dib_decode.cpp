// Windows device-independent bitmaps: a .bmp file or a packed DIB (as a bitmap resource holds it),
// uncompressed, 24 bits per pixel or 8 bits with a palette, bottom-up or top-down. Every size and
// offset is checked against the data before a byte of it is read.
#include <cstring>
#include <span>
#include <string>

#include "base/error.h"
#include "gfx/picture.h"

namespace calyx {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;  // OS/2-style header: 16-bit sizes, 3-byte palette entries
constexpr std::size_t kInfoHeaderSize = 40;  // and its later extensions, which add fields at the end

[[noreturn]] void Invalid(const std::string& detail) { throw DecodeError("Bitmap image is not valid: " + detail); }

uint16_t U16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

struct DibLayout {
  int64_t width = 0;
  int64_t height = 0;  // rows; positive
  bool top_down = false;
  unsigned bits = 0;
  std::size_t palette_at = 0;  // from the start of the DIB
  std::size_t palette_entry = 4;
  std::size_t colours = 0;
};

DibLayout ReadHeader(std::span<const uint8_t> dib) {
  if (dib.size() < 4) Invalid("header truncated");
  const uint32_t header_size = U32(dib, 0);
  DibLayout layout;
  if (header_size == kCoreHeaderSize) {
    if (dib.size() < kCoreHeaderSize) Invalid("header truncated");
    layout.width = U16(dib, 4);
    layout.height = U16(dib, 6);
    layout.bits = U16(dib, 10);
    layout.palette_entry = 3;
    layout.colours = layout.bits == 8 ? 256 : 0;
  } else if (header_size >= kInfoHeaderSize && header_size <= 1024) {
    if (dib.size() < header_size) Invalid("header truncated");
    layout.width = static_cast<int32_t>(U32(dib, 4));
    const auto height = static_cast<int32_t>(U32(dib, 8));
    layout.top_down = height < 0;
    layout.height = height < 0 ? -static_cast<int64_t>(height) : height;
    layout.bits = U16(dib, 14);
    const uint32_t compression = U32(dib, 16);
    if (compression != 0) Invalid("compression " + std::to_string(compression) + " is not supported");
    const uint32_t used = U32(dib, 32);
    if (layout.bits == 8) {
      if (used > 256) Invalid("palette of " + std::to_string(used) + " colours");
      layout.colours = used == 0 ? 256 : used;
    } else {
      layout.colours = used;  // a 24-bit picture may still carry an (unused) colour table
      if (used > 256) Invalid("palette of " + std::to_string(used) + " colours");
    }
  } else {
    Invalid("unknown header size " + std::to_string(header_size));
  }
  layout.palette_at = header_size;
  if (layout.bits != 24 && layout.bits != 8) Invalid(std::to_string(layout.bits) + " bits per pixel are not supported");
  if (layout.width <= 0 || layout.height <= 0) {
    Invalid("size " + std::to_string(layout.width) + " x " + std::to_string(layout.height));
  }
  return layout;
}

Image DecodeRows(std::span<const uint8_t> pixels, const DibLayout& layout, std::span<const uint8_t> palette) {
  // Rows are padded to 4 bytes; the last row may come without its padding.
  const uint64_t row_bytes = (static_cast<uint64_t>(layout.width) * layout.bits + 7) / 8;
  const uint64_t stride = (static_cast<uint64_t>(layout.width) * layout.bits + 31) / 32 * 4;
  if (pixels.size() < row_bytes || (pixels.size() - row_bytes) / stride < static_cast<uint64_t>(layout.height - 1)) {
    Invalid("pixel data truncated");
  }
  Image image(static_cast<int32_t>(layout.width), static_cast<int32_t>(layout.height));
  const BitmapView out = image.view();
  for (int64_t y = 0; y < layout.height; ++y) {
    const uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * stride;
    uint8_t* row = out.Row(static_cast<int32_t>(layout.top_down ? y : layout.height - 1 - y));
    if (layout.bits == 24) {
      std::memcpy(row, in, static_cast<std::size_t>(row_bytes));
      continue;
    }
    for (int64_t x = 0; x < layout.width; ++x) {
      const std::size_t index = in[x];
      if (index >= layout.colours) {
        Invalid("palette index " + std::to_string(index) + " out of range (" + std::to_string(layout.colours) +
                " colours)");
      }
      const uint8_t* entry = palette.data() + index * layout.palette_entry;
      row[3 * x] = entry[0];
      row[3 * x + 1] = entry[1];
      row[3 * x + 2] = entry[2];
    }
  }
  return image;
}

}  // namespace

Image DecodeDib(std::span<const uint8_t> bytes) {
  const bool file = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  if (file && bytes.size() < kFileHeaderSize) Invalid("file header truncated");
  const std::span<const uint8_t> dib = file ? bytes.subspan(kFileHeaderSize) : bytes;
  const DibLayout layout = ReadHeader(dib);

  const std::size_t palette_bytes = layout.colours * layout.palette_entry;
  if (dib.size() - layout.palette_at < palette_bytes) Invalid("palette truncated");
  const std::span<const uint8_t> palette = dib.subspan(layout.palette_at, palette_bytes);

  // A file says where its pixels start; in a packed DIB they follow the palette.
  std::size_t pixels_at = layout.palette_at + palette_bytes;
  if (file) {
    const uint32_t offset = U32(bytes, 10);
    if (offset < kFileHeaderSize + layout.palette_at) Invalid("pixel data offset " + std::to_string(offset) + " inside the headers");
    if (offset > bytes.size()) Invalid("pixel data offset " + std::to_string(offset) + " past the end");
    pixels_at = offset - kFileHeaderSize;
  }
  return DecodeRows(dib.subspan(pixels_at), layout, palette);
}

}  // namespace calyx
