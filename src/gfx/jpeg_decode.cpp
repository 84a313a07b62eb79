// JPEG decoding through libjpeg-turbo. libjpeg reports errors by calling a handler that must not
// return; here it jumps back to the decoder's own C-like steps (which hold nothing that needs
// destroying), and the C++ side then releases libjpeg's state and throws DecodeError.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <utility>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "base/error.h"
#include "gfx/picture.h"

namespace calyx {
namespace {

// Decoded pictures are capped at this many pixels: a few hundred bytes of valid JPEG can
// announce a 65500 × 65500 picture, and the program's own are at most 1024 × 768.
constexpr uint64_t kMaxPixels = uint64_t{8192} * 8192;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->base.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Corrupt data that libjpeg would patch over (a missing end, a bad Huffman code, a truncated
// segment) arrives here as a warning; it fails the decoding like an error instead of yielding a
// picture with grey or garbled parts. Trace messages (level ≥ 0) are dropped, so nothing is printed.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code != JWRN_JFIF_MAJOR) JumpOut(info);
}

// The decompressor and its error manager; they must stay at one address while libjpeg runs.
class Decompressor {
 public:
  Decompressor() {
    info_.err = jpeg_std_error(&errors_.base);
    errors_.base.error_exit = JumpOut;
    errors_.base.emit_message = OnMessage;
    errors_.message[0] = '\0';
    // Creation can fail too (out of memory); then there is nothing to destroy.
    if (!CreateStep()) throw DecodeError(errors_.message);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // Reads the header and fixes the output: full size, RGB, no quantisation, accurate integer IDCT.
  void Start(std::span<const uint8_t> bytes, bool decode) {
    if (bytes.size() > std::numeric_limits<unsigned long>::max()) throw DecodeError("JPEG data too large");
    if (!StartSteps(bytes, decode)) Fail();
    if (static_cast<uint64_t>(info_.image_width) * info_.image_height > kMaxPixels) {
      throw DecodeError("JPEG picture too large (" + std::to_string(info_.image_width) + " x " +
                        std::to_string(info_.image_height) + ")");
    }
  }

  int32_t width() const { return static_cast<int32_t>(info_.image_width); }
  int32_t height() const { return static_cast<int32_t>(info_.image_height); }

  // Decodes every row into the image, whose size is the picture's.
  void ReadInto(BitmapView image) {
    if (!StartDecompressStep() || !ReadSteps(image)) Fail();
  }

 private:
  [[noreturn]] void Fail() { throw DecodeError(errors_.message); }

  // The steps below call into libjpeg, which may jump back to their setjmp; they own no object
  // with a destructor, so the jump skips nothing.
  bool CreateStep() {
    if (setjmp(errors_.jump)) return false;
    jpeg_create_decompress(&info_);
    return true;
  }

  bool StartSteps(std::span<const uint8_t> bytes, bool decode) {
    if (setjmp(errors_.jump)) return false;
    jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info_, TRUE);
    if (decode) {
      info_.out_color_space = JCS_RGB;
      info_.scale_num = 1;
      info_.scale_denom = 1;
      info_.quantize_colors = FALSE;
      info_.dct_method = JDCT_ISLOW;
    }
    return true;
  }

  bool StartDecompressStep() {
    if (setjmp(errors_.jump)) return false;
    jpeg_start_decompress(&info_);
    if (info_.output_components != 3 || info_.output_width != info_.image_width ||
        info_.output_height != info_.image_height) {
      ERREXIT(&info_, JERR_CONVERSION_NOTIMPL);
    }
    return true;
  }

  bool ReadSteps(BitmapView image) {
    if (setjmp(errors_.jump)) return false;
    while (info_.output_scanline < info_.output_height) {
      uint8_t* row = image.Row(static_cast<int32_t>(info_.output_scanline));
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&info_, rows, 1);
      // libjpeg gives red, green, blue; the bitmap holds blue, green, red.
      for (std::ptrdiff_t x = 0; x < image.width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    }
    jpeg_finish_decompress(&info_);
    return true;
  }

  jpeg_decompress_struct info_{};
  ErrorManager errors_{};
};

}  // namespace

Image DecodeJpeg(std::span<const uint8_t> bytes) {
  Decompressor decompressor;
  decompressor.Start(bytes, true);
  Image image(decompressor.width(), decompressor.height());
  decompressor.ReadInto(image.view());
  return image;
}

JpegSize ReadJpegSize(std::span<const uint8_t> bytes) {
  Decompressor decompressor;
  decompressor.Start(bytes, false);
  return {decompressor.width(), decompressor.height()};
}

}  // namespace calyx
