// Synthetic art keeps the scene tests independent of the delivered pictures.
#include "scene_fixtures.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <algorithm>

#include "base/error.h"
#include "gfx/pixel_ops.h"
#include "support/dib_writer.h"

namespace calyx::fixtures {

std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const PixelFn& pixel) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const Colour c = pixel(x, y);
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Orange letters: a few solid blocks inside a key-coloured field with a margin of at least 8.
PixelFn EmblemPixels(int32_t width, int32_t height) {
  return [=](int32_t x, int32_t y) {
    const bool inside = x >= 8 && y >= 8 && x < width - 8 && y < height - 8;
    const bool letter = inside && (x / 9) % 3 != 2 && (y / 7) % 4 != 3;
    return letter ? Colour{240, 140, 30} : kEmblemKey;
  };
}

PixelFn LogoPixels(int32_t width, int32_t height) {
  return [=](int32_t x, int32_t y) {
    const bool inside = x >= 4 && y >= 4 && x < width - 4 && y < height - 4;
    return inside && (x + y) % 5 != 0 ? Colour{220, 220, 225} : kLogoKey;
  };
}

}  // namespace

MemoryCatalogue SyntheticArt(const std::string& english_sheet, const std::string& italian_sheet) {
  MemoryCatalogue catalogue;
  const auto background = [](int32_t x, int32_t y) {
    return Colour{static_cast<uint8_t>(40 + x % 160), static_cast<uint8_t>(60 + y % 120), 170};
  };
  catalogue.Put("JPEG", "I1", EncodeJpeg(128, 96, background));
  catalogue.Put("JPEG", "I2", EncodeJpeg(100, 75, background));
  catalogue.Put("JPEG", "I3", EncodeJpeg(80, 60, background));
  for (const auto& b : test::kKeyedPictures) {
    const bool logo = b.key == kLogoKey;
    catalogue.Put("BITMAP", b.name,
                  test::WriteDib({.width = b.width, .height = b.height, .file = false},
                                 {.colour = logo ? LogoPixels(b.width, b.height) : EmblemPixels(b.width, b.height)}));
  }
  catalogue.Put("TEXT", "INFOEN", Bytes(english_sheet));
  catalogue.Put("TEXT", "INFOIT", Bytes(italian_sheet));
  return catalogue;
}

std::string EnglishSheet() { return "Engine|V8 4.2 l\r\nPower|330 kW|450 hp\r\nTop speed|250 km/h"; }

std::string ItalianSheet() { return "IT Motore|V8 4,2 l\r\nIT Potenza|330 kW\r\nIT Velocit\xE0|250 km/h"; }

std::optional<Rect> BoxPainter::DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) {
  if (fail_at && draws_ == *fail_at) {
    ++draws_;
    throw Error("painter failed");
  }
  ++draws_;
  if (record) calls.push_back({x, y, std::string(text), colour_, points_});
  const int32_t height = FontHeight();
  const int32_t width = height / 2;
  std::optional<Rect> changed;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const int32_t left = x + static_cast<int32_t>(i) * width;
    Rect box{std::max(left + 1, 0), std::max(y + 1, 0), std::min(left + width - 2, target.width - 1),
             std::min(y + height - 2, target.height - 1)};
    if (box.left > box.right || box.top > box.bottom) continue;
    FillRect(target, box, colour_);
    changed = changed ? Enclose(*changed, box) : box;
  }
  return changed;
}

}  // namespace calyx::fixtures
