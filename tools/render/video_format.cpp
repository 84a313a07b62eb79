// CRF defaults: H.264 at 20 and VP9 at 27 keep every frame above 40 dB PSNR down to 320 x 240,
// where the data column's glyphs crowd the picture; VP9's usual 31 falls to 39 dB there.
#include "video_format.h"

#include <array>

#include "base/ascii.h"

namespace calyx::render {

namespace {

constexpr std::array<VideoFormatInfo, 3> kFormats = {{
    {".mp4", "mp4", "libx264", "H.264", true, 51, 20},
    {".webm", "webm", "libvpx-vp9", "VP9", false, 63, 27},
    {".mkv", "matroska", "ffv1", "FFV1", false, -1, -1},
}};

}  // namespace

std::optional<VideoFormat> VideoFormatOf(std::string_view path) {
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    const std::string_view extension = kFormats[i].extension;
    // A bare ".mp4" names no file, only an extension.
    if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] == '/') continue;
    if (SameIgnoringCase(path.substr(path.size() - extension.size()), extension)) return static_cast<VideoFormat>(i);
  }
  return std::nullopt;
}

const VideoFormatInfo& InfoOf(VideoFormat format) { return kFormats[static_cast<std::size_t>(format)]; }

}  // namespace calyx::render
