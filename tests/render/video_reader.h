// Reads a video back the way a player does, through FFmpeg's demuxers and decoders, for the video
// tests: every frame with its time, as 24-bit pixels and as the 4:2:0 planes the codec stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bitmap.h"

namespace calyx::test {

// The three planes of a 4:2:0 picture, each row packed.
struct Planes {
  std::vector<uint8_t> y, u, v;
};

struct DecodedVideo {
  std::string codec;   // FFmpeg's name: "h264", "vp9", "ffv1"
  std::string pixels;  // the stream's pixel format: "yuv420p", "bgr0"
  int32_t width = 0;
  int32_t height = 0;
  std::vector<int64_t> pts_us;  // each frame's time in microseconds
  std::vector<Image> frames;    // 24-bit, when read with pictures
  std::vector<Planes> planes;   // for 4:2:0 streams
};

// Raises std::runtime_error naming what failed.
DecodedVideo ReadVideo(const std::string& path);

// The renderer's picture converted to 4:2:0 the way the writer converts its frames.
Planes ToYuv420(BitmapView frame);

// Peak signal-to-noise ratio in dB over all three planes, as FFmpeg's psnr filter averages them.
double Psnr(const Planes& a, const Planes& b);

// A PNG as a 24-bit picture; an empty picture when it cannot be read.
Image ReadPng(const std::string& path);

}  // namespace calyx::test
