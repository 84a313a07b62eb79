// Fuzzes calyx-render's command line, split at zero bytes: options are accepted only within their
// ranges and signs, nothing throws, and accepted options written out in full parse back the same.
#include "render_options.h"

#include <string>
#include <vector>

#include "base/ascii.h"
#include "fuzz_check.h"
#include "video_timing.h"

using namespace calyx::render;
using calyx::fuzz::Require;

namespace {

// Checks what the parser promises about accepted options. A run without video ends at its output
// name, and one with video goes on to the format, quality and timing rules.
void CheckRanges(const RenderOptions& options) {
  // The product is taken in 64 bits, so two large sides cannot overflow before they are compared
  // with the pixel limit.
  Require(options.width >= 1 && options.width <= kMaxSide && options.height >= 1 && options.height <= kMaxSide &&
              int64_t{options.width} * options.height <= kMaxPixels,
          "the size lies in range");
  Require(options.frames >= 1 && options.frames <= kMaxFrames, "the frame count lies in range");
  if (!options.video) {
    const std::string& out = options.out;
    // The length test must come before substr: with a name under four characters, size() - 4 would
    // wrap round and substr would throw. For "a.PNG" the tail is ".PNG", which passes because case
    // is ignored.
    Require(OutIsFolder(out) || (out.size() >= 4 && calyx::SameIgnoringCase(out.substr(out.size() - 4), ".png")),
            "pictures go into a .png file or a folder");
    return;
  }
  const VideoOptions& video = *options.video;
  const VideoFormatInfo& info = InfoOf(video.format);
  Require(VideoFormatOf(video.path) == video.format, "the format is the file name's");
  Require(video.priority >= kMinVideoPriority && video.priority <= kMaxVideoPriority, "the speed lies in range");
  Require(video.fps <= kMaxFps, "the rate lies in range");
  // A negative max_crf marks a format without a quality range, and crf must then still hold the
  // format's default.
  Require(info.max_crf < 0 ? video.crf == info.default_crf : video.crf >= 0 && video.crf <= info.max_crf,
          "the quality lies in the format's range");
  Require(!info.even_sides || (options.width >= 2 && options.height >= 2), "H.264 gets sides of 2 or more");
  Require(options.out == "calyx-frame.png" && !options.layout && !options.memory, "no picture option with a video");
  // The frame count is passed on only when it was given; otherwise PlanVideo gets none and has the
  // duration to go by.
  const VideoTiming timing =
      PlanVideo(calyx::FrameInterval(video.priority), video.fps,
                options.frames_given ? std::optional(options.frames) : std::nullopt, video.duration_ms);
  Require(timing.scene_frames <= kMaxFrames && timing.DurationMs() <= kMaxVideoMs, "the video's length is bounded");
}

// The options as a full command line, every value given.
std::vector<std::string> WrittenOut(const RenderOptions& options) {
  // The size is a single argument, such as 640x480. Size and seed are written in every case, the
  // other options only under their conditions below.
  std::vector<std::string> args = {"--size", std::to_string(options.width) + "x" + std::to_string(options.height),
                                   "--seed", std::to_string(options.seed)};
  // Written only when given, because Same also compares frames_given: a count written out
  // regardless would come back as given and differ.
  if (options.frames_given) args.insert(args.end(), {"--frames", std::to_string(options.frames)});
  if (options.quiet) args.emplace_back("--quiet");
  if (!options.video) {
    args.insert(args.end(), {"--out", options.out});
    if (options.layout) args.emplace_back("--layout");
    if (options.memory) args.emplace_back("--memory");
    return args;
  }
  const VideoOptions& video = *options.video;
  args.insert(args.end(), {"--video", video.path, "--priority", std::to_string(video.priority)});
  // A video gets either --frames or --seconds here, not both. With --frames the duration is left
  // out, yet Same still compares it, so the parser has to arrive at the same duration without it.
  if (!options.frames_given) {
    // The milliseconds are padded to three digits. For 12050 ms the remainder 50 becomes "050" and
    // the argument "12.050"; without the padding "12.50" would mean 12500 ms.
    std::string ms = std::to_string(video.duration_ms % 1000);
    args.insert(args.end(),
                {"--seconds", std::to_string(video.duration_ms / 1000) + "." + std::string(3 - ms.size(), '0') + ms});
  }
  // A rate of 0 is expressed by leaving --fps out, so the parser must give 0 when the option is
  // absent.
  if (video.fps != 0) args.insert(args.end(), {"--fps", std::to_string(video.fps)});
  if (InfoOf(video.format).max_crf >= 0) args.insert(args.end(), {"--crf", std::to_string(video.crf)});
  return args;
}

// Only the speed is signed: no other accepted number starts with a minus, nor does a file name
// given glued to its option ("--out=-x" is a file name, though, as a separate value is).
void CheckSigns(std::span<const std::string_view> args) {
  // Relies on the parser having accepted these arguments: an option that takes a value is then
  // followed by one, which keeps args[++i] in range.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::string_view value;
    // "--fps=30" splits into the flag "--fps" and the value "30". The value must be cut out before
    // flag is shortened, since both come from the same view.
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    } else if (flag == "--out" || flag == "--video") {
      // Steps over the file name, so that one which looks like an option is not read as a flag on
      // the next round.
      ++i;
      continue;
    } else if (flag != "--layout" && flag != "--memory" && flag != "--quiet" && flag != "--help" && flag != "-h") {
      // Taking the value also moves i past it. The options named in the condition above take none,
      // so their value stays empty and passes the sign check.
      value = args[++i];
    }
    if (flag != "--priority" && flag != "--out" && flag != "--video") {
      Require(!value.starts_with('-'), "only the speed takes a sign");
    }
  }
}

// The video fields are read only after both sides are known to agree on having a video, so neither
// optional is dereferenced while empty.
bool Same(const RenderOptions& a, const RenderOptions& b) {
  const bool sameVideo =
      a.video.has_value() == b.video.has_value() &&
      (!a.video || (a.video->path == b.video->path && a.video->format == b.video->format &&
                    a.video->duration_ms == b.video->duration_ms && a.video->priority == b.video->priority &&
                    a.video->fps == b.video->fps && a.video->crf == b.video->crf));
  return sameVideo && a.width == b.width && a.height == b.height && a.frames == b.frames &&
         a.frames_given == b.frames_given && a.seed == b.seed && a.out == b.out && a.layout == b.layout &&
         a.help == b.help && a.memory == b.memory && a.quiet == b.quiet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = calyx::fuzz::AsText(data, size);
  std::vector<std::string_view> args;
  // Each zero byte ends an argument. "a", zero, "b" gives two arguments; a single zero at the very
  // end adds no empty one, but two zeros in a row do. Empty input gives no arguments at all.
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }

  const auto parsed = ParseRenderOptions(args);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    Require(!reason->empty(), "a refusal says why");
    return 0;
  }
  const RenderOptions& options = std::get<RenderOptions>(parsed);
  // With help asked for, neither the ranges nor the round trip are checked, and WrittenOut has no
  // case for --help.
  if (options.help) return 0;
  CheckRanges(options);
  CheckSigns(args);

  const std::vector<std::string> written = WrittenOut(options);
  // These views point into the strings of written, which must stay alive and unchanged while they
  // are parsed.
  const std::vector<std::string_view> again(written.begin(), written.end());
  const auto reparsed = ParseRenderOptions(again);
  Require(std::holds_alternative<RenderOptions>(reparsed), "accepted options written out are accepted");
  Require(Same(std::get<RenderOptions>(reparsed), options), "accepted options written out read the same");
  return 0;
}
