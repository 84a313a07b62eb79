// libpng reports errors by longjmp; the jump lands here and becomes an exception outside it.
#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "base/error.h"

namespace calyx::render {

namespace {

// Kept free of C++ objects with destructors, which longjmp would skip.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, BitmapView view, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(view.width), static_cast<png_uint_32>(view.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int32_t y = 0; y < view.height; ++y) {
    const uint8_t* source = view.Row(y);
    for (int32_t x = 0; x < view.width; ++x) {
      row[3 * x] = source[3 * x + 2];
      row[3 * x + 1] = source[3 * x + 1];
      row[3 * x + 2] = source[3 * x];
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

void WritePng(BitmapView view, std::FILE* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw Error("libpng cannot start");
  }
  std::vector<png_byte> row(static_cast<std::size_t>(view.width) * 3);
  const bool written = WriteRows(png, info, file, view, row.data());
  png_destroy_write_struct(&png, &info);
  if (!written || std::fflush(file) != 0 || std::ferror(file) != 0) throw Error("PNG cannot be written");
}

}  // namespace calyx::render
