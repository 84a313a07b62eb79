// JPEG through libjpeg-turbo's compression API, with every setting that shapes the file made explicit.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "writers.h"

namespace calyx::art {
namespace {

[[noreturn]] void ThrowError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  throw std::runtime_error(std::string("libjpeg: ") + message);
}

}  // namespace

void WriteJpeg(const Raster& raster, const std::string& path, int quality, int restart_interval) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error(path + ": cannot create");

  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = ThrowError;
  jpeg_create_compress(&info);
  std::unique_ptr<jpeg_compress_struct, void (*)(jpeg_compress_struct*)> guard(&info, &jpeg_destroy_compress);

  jpeg_stdio_dest(&info, file.get());
  info.image_width = static_cast<JDIMENSION>(raster.width);
  info.image_height = static_cast<JDIMENSION>(raster.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, JCS_YCbCr);
  for (int c = 0; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;
  info.optimize_coding = TRUE;  // still baseline Huffman, only smaller tables
  info.write_JFIF_header = TRUE;
  info.write_Adobe_marker = TRUE;
  info.restart_interval = static_cast<unsigned int>(restart_interval);
  info.density_unit = 1;
  info.X_density = 96;
  info.Y_density = 96;

  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(raster.width) * 3);
  while (info.next_scanline < info.image_height) {
    int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < raster.width; ++x) {
      const Rgba& p = raster.At(x, y);
      row[3 * x] = p.r;
      row[3 * x + 1] = p.g;
      row[3 * x + 2] = p.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  if (std::fflush(file.get()) != 0) throw std::runtime_error(path + ": write failed");
}

}  // namespace calyx::art
