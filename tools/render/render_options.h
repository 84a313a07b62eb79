// The command line of calyx-render, parsed strictly: every number whole and in range, only the speed signed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "host/frame_interval.h"
#include "video_format.h"

namespace calyx::render {

// Each side at most 8192 pixels and the whole at most 8K UHD (7680 × 4320), so three scene layers
// stay within about 300 MB.
constexpr int32_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = int64_t{7680} * 4320;
constexpr uint32_t kMaxFrames = 100000;
// The speeds a video takes: a frame every 1 ms (129) to every 59,999 ms; from 130 on no frame comes.
constexpr int32_t kMinVideoPriority = -29870;
constexpr int32_t kMaxVideoPriority = 129;
constexpr uint32_t kMaxFps = 240;
constexpr uint64_t kMaxVideoMs = 24 * 3600 * 1000;

constexpr std::string_view kUsage =
    "usage: calyx-render --size WxH [--frames N] [--seed S] [--out FILE.png | --out DIR/] [--layout] [--memory]\n"
    "       calyx-render --size WxH --video FILE.mp4|.webm|.mkv [--seconds S | --frames N] [--priority P]\n"
    "                    [--fps F] [--crf Q] [--seed S] [--quiet]";

constexpr std::string_view kHelp =
    "Composes frames of the Corvane Oriel Calyx scene without a screen: PNG pictures, a video, or the layout.\n"
    "\n"
    "  --size WxH        the screen's size in pixels, each side 1 to 8192, at most 7680x4320 in all (required)\n"
    "  --frames N        the scene frames to compose, 1 to 100000 (default 1; a video: 30 s of them)\n"
    "  --seed S          the random generator's seed, 0 to 4294967295 (default 1): the same seed, the same frames\n"
    "  --out FILE.png    the last frame as a PNG, the name ending in .png (default calyx-frame.png); DIR/\n"
    "                    (or an existing folder) writes every frame into DIR\n"
    "  --layout          print the scene's layout values for the size as JSON, compose nothing\n"
    "  --memory          report peak and current resident memory after frame 1000 and after the last\n"
    "  --video FILE      write a video instead, its format from the name: .mp4 (H.264), .webm (VP9) or\n"
    "                    .mkv (FFV1, lossless); H.264 lays out an odd side one pixel smaller\n"
    "  --seconds S       the video's length in seconds, up to three decimals (default 30; not with --frames);\n"
    "                    a video holds at most 100000 scene frames and 24 hours\n"
    "  --priority P      the speed setting: a scene frame every 259 - 2 x P ms, P from -29870 to 129 (default 50)\n"
    "  --fps F           a fixed rate of 1 to 240 frames a second, each scene frame repeated for its interval\n"
    "                    (default: the scene's own frames, each shown for its interval)\n"
    "  --crf Q           the quality, lower is better: H.264 0 to 51 (default 20), VP9 0 to 63 (default 27)\n"
    "  --quiet           no progress bar and no summary on standard error\n"
    "  --help            this text (also -h)\n"
    "\n"
    "The info sheet follows the program's name, as in the saver. Exit code 0 on success, 2 on bad arguments\n"
    "or any failure, 130 when a video is stopped by Ctrl-C (the file then holds the frames written so far);\n"
    "a second Ctrl-C ends it at once and removes the unfinished file.";

struct VideoOptions {
  std::string path;
  VideoFormat format = VideoFormat::Mp4;
  uint64_t duration_ms = 30000;  // --seconds, unless --frames is given
  int32_t priority = kDefaultPriority;
  uint32_t fps = 0;  // 0: the scene's own frames at their own times
  int crf = 0;       // the format's default unless given
};

struct RenderOptions {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t frames = 1;
  bool frames_given = false;
  uint32_t seed = 1;
  std::string out = "calyx-frame.png";
  bool layout = false;  // print the layout as JSON instead of rendering
  bool help = false;
  bool memory = false;  // report resident memory after frame 1000 and after the last
  bool quiet = false;
  std::optional<VideoOptions> video;
};

// The options, or the reason they are not valid.
std::variant<RenderOptions, std::string> ParseRenderOptions(std::span<const std::string_view> args);

// Whether --out names a folder for numbered frames: it ends with "/" or is an existing folder.
bool OutIsFolder(const std::string& out);

}  // namespace calyx::render
