// The video files calyx-render writes, told apart by the name's extension, and what each format's
// encoder asks of the picture size.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace calyx::render {

enum class VideoFormat : uint8_t { Mp4, WebM, Mkv };

struct VideoFormatInfo {
  std::string_view extension;  // ".mp4"
  std::string_view muxer;      // FFmpeg's name of the container
  std::string_view encoder;    // FFmpeg's name of the encoder
  std::string_view codec;      // the codec as users know it
  bool even_sides;             // 4:2:0 in H.264 wants both sides even
  int max_crf;                 // -1: no quality setting (lossless)
  int default_crf;
};

// The extension, compared without regard to case, or nothing for a name of no known format.
std::optional<VideoFormat> VideoFormatOf(std::string_view path);
const VideoFormatInfo& InfoOf(VideoFormat format);

}  // namespace calyx::render
