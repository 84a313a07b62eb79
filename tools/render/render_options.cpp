// Rejects rather than guesses: a typo in a size must not start a long render.
#include "render_options.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <type_traits>

#include "base/ascii.h"
#include "video_timing.h"

namespace calyx::render {

namespace {

template <typename T>
bool ParseWhole(std::string_view text, T min, T max, T& value) {
  std::string_view digits = text;
  // A sign only where the range goes below 0: "-0" is no quality.
  if constexpr (std::is_signed_v<T>) {
    if (min < 0 && digits.starts_with('-')) digits.remove_prefix(1);
  }
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

std::string ParseSize(std::string_view text, RenderOptions& options) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos ||
      !ParseWhole<int32_t>(text.substr(0, x), 1, kMaxSide, options.width) ||
      !ParseWhole<int32_t>(text.substr(x + 1), 1, kMaxSide, options.height)) {
    return "--size wants WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(kMaxSide) + ", not '" +
           std::string(text) + "'";
  }
  if (int64_t{options.width} * options.height > kMaxPixels) {
    return "--size " + std::string(text) + " is larger than 7680x4320 pixels in all";
  }
  return {};
}

// Seconds with up to three decimals, as whole milliseconds: "2.5" is 2500.
bool ParseSeconds(std::string_view text, uint64_t& ms) {
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  uint64_t seconds = 0;
  if (!ParseWhole<uint64_t>(whole, 0, 1000000, seconds)) return false;
  if (dot != std::string_view::npos && (fraction.empty() || fraction.size() > 3)) return false;
  uint64_t thousandths = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (c < '0' || c > '9') return false;
    thousandths = thousandths * 10 + static_cast<uint64_t>(c - '0');
  }
  ms = seconds * 1000 + thousandths;
  return ms > 0;
}

constexpr std::array<std::string_view, 4> kSwitches = {"--layout", "--memory", "--quiet", "--help"};
constexpr std::array<std::string_view, 9> kValued = {"--size", "--frames", "--seed",     "--out", "--video",
                                                     "--seconds", "--priority", "--fps", "--crf"};
// Options that only a video takes, and those that only pictures take.
constexpr std::array<std::string_view, 4> kVideoOnly = {"--seconds", "--priority", "--fps", "--crf"};
constexpr std::array<std::string_view, 3> kPicturesOnly = {"--out", "--layout", "--memory"};

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && SameIgnoringCase(text.substr(text.size() - end.size()), end);
}

template <std::size_t N>
bool OneOf(std::string_view flag, const std::array<std::string_view, N>& flags) {
  for (std::string_view f : flags) {
    if (f == flag) return true;
  }
  return false;
}

// The checks that need the whole command line: which options go together, and the video's ranges.
std::string CheckVideo(RenderOptions& options, const std::string& video_path, bool seconds_given,
                       std::optional<std::string_view> crf) {
  VideoOptions& video = *options.video;
  const auto format = VideoFormatOf(video_path);
  if (!format) return "--video wants a file name ending in .mp4, .webm or .mkv, not '" + video_path + "'";
  video.path = video_path;
  video.format = *format;
  const VideoFormatInfo& info = InfoOf(*format);
  if (seconds_given && options.frames_given) return "--seconds and --frames each give the length; give one";
  // The range is the format's, so the value is read only once the format is known.
  if (!crf) {
    video.crf = info.default_crf;
  } else if (info.max_crf < 0) {
    return "--crf has no meaning for the lossless " + std::string(info.extension);
  } else if (!ParseWhole<int>(*crf, 0, info.max_crf, video.crf)) {
    return "--crf for " + std::string(info.extension) + " wants a whole number from 0 to " +
           std::to_string(info.max_crf) + ", not '" + std::string(*crf) + "'";
  }
  if (info.even_sides && (options.width < 2 || options.height < 2)) {
    return std::string(info.codec) + " needs each side of at least 2 pixels";
  }
  const std::optional<uint32_t> frames = options.frames_given ? std::optional(options.frames) : std::nullopt;
  const VideoTiming timing = PlanVideo(FrameInterval(video.priority), video.fps, frames, video.duration_ms);
  if (timing.scene_frames > kMaxFrames || timing.DurationMs() > kMaxVideoMs) {
    return "the video would be " + std::to_string(timing.scene_frames) + " scene frames over " +
           std::to_string(timing.DurationMs() / 1000) + " s; at most " + std::to_string(kMaxFrames) +
           " frames and 24 hours";
  }
  return {};
}

}  // namespace

std::variant<RenderOptions, std::string> ParseRenderOptions(std::span<const std::string_view> args) {
  RenderOptions options;
  VideoOptions video;
  bool size_given = false;
  bool seconds_given = false;
  std::optional<std::string_view> crf;
  std::string video_path;
  std::string_view picture_flag;  // the first option only pictures take
  std::string_view video_flag;    // the first option only a video takes
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::string_view value;
    bool inline_value = false;
    if (const std::size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      inline_value = true;
    }
    if (flag == "-h") flag = "--help";
    if (OneOf(flag, kPicturesOnly) && picture_flag.empty()) picture_flag = flag;
    if (OneOf(flag, kVideoOnly) && video_flag.empty()) video_flag = flag;
    if (OneOf(flag, kSwitches)) {
      if (inline_value) return std::string(flag) + " takes no value";
      (flag == "--layout" ? options.layout : flag == "--memory" ? options.memory
                                          : flag == "--quiet"  ? options.quiet
                                                               : options.help) = true;
      continue;
    }
    if (!OneOf(flag, kValued)) return "unknown option '" + std::string(args[i]) + "'";
    if (!inline_value) {
      if (i + 1 >= args.size()) return std::string(flag) + " needs a value";
      value = args[++i];
    }
    if (flag == "--size") {
      if (std::string error = ParseSize(value, options); !error.empty()) return error;
      size_given = true;
    } else if (flag == "--frames") {
      if (!ParseWhole<uint32_t>(value, 1, kMaxFrames, options.frames)) {
        return "--frames wants a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" +
               std::string(value) + "'";
      }
      options.frames_given = true;
    } else if (flag == "--seed") {
      if (!ParseWhole<uint32_t>(value, 0, UINT32_MAX, options.seed)) {
        return "--seed wants a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
      }
    } else if (flag == "--out" || flag == "--video") {
      if (value.empty()) return std::string(flag) + " needs a file" + (flag == "--out" ? " or folder" : "") + " name";
      (flag == "--out" ? options.out : video_path) = value;
    } else if (flag == "--seconds") {
      if (!ParseSeconds(value, video.duration_ms)) {
        return "--seconds wants a number of seconds above 0 with up to three decimals, not '" + std::string(value) +
               "'";
      }
      seconds_given = true;
    } else if (flag == "--priority") {
      if (!ParseWhole<int32_t>(value, kMinVideoPriority, kMaxVideoPriority, video.priority)) {
        return "--priority wants a whole number from " + std::to_string(kMinVideoPriority) + " to " +
               std::to_string(kMaxVideoPriority) + " (from 130 on no frame comes), not '" + std::string(value) + "'";
      }
    } else if (flag == "--fps") {
      if (!ParseWhole<uint32_t>(value, 1, kMaxFps, video.fps)) {
        return "--fps wants a whole number from 1 to " + std::to_string(kMaxFps) + ", not '" + std::string(value) +
               "'";
      }
    } else {
      crf = value;
    }
  }
  if (options.help) return options;
  if (!size_given) return "--size is required";
  if (video_path.empty()) {
    if (!video_flag.empty()) return std::string(video_flag) + " is for --video";
    // The pictures are PNG whatever the name says.
    if (!OutIsFolder(options.out) && !EndsWithIgnoringCase(options.out, ".png")) {
      return "--out wants a file name ending in .png, or a folder ending in /, not '" + options.out + "'";
    }
    return options;
  }
  if (!picture_flag.empty()) return std::string(picture_flag) + " is not for --video";
  options.video = video;
  if (std::string error = CheckVideo(options, video_path, seconds_given, crf); !error.empty()) return error;
  return options;
}

bool OutIsFolder(const std::string& out) {
  std::error_code error;
  return out.ends_with('/') || std::filesystem::is_directory(out, error);
}

}  // namespace calyx::render
