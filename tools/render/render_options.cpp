// Rejects rather than guesses: a typo in a size must not start a long render.
#include "render_options.h"

#include <charconv>
#include <filesystem>

namespace calyx::render {

namespace {

template <typename T>
bool ParseWhole(std::string_view text, T min, T max, T& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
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

}  // namespace

std::variant<RenderOptions, std::string> ParseRenderOptions(std::span<const std::string_view> args) {
  RenderOptions options;
  bool size_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::string_view value;
    bool inline_value = false;
    if (const std::size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      inline_value = true;
    }
    if (flag == "--layout" || flag == "--help" || flag == "-h" || flag == "--memory") {
      if (inline_value) return std::string(flag) + " takes no value";
      (flag == "--layout" ? options.layout : flag == "--memory" ? options.memory : options.help) = true;
      continue;
    }
    if (flag != "--size" && flag != "--frames" && flag != "--seed" && flag != "--out") {
      return "unknown option '" + std::string(args[i]) + "'";
    }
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
    } else if (flag == "--seed") {
      if (!ParseWhole<uint32_t>(value, 0, UINT32_MAX, options.seed)) {
        return "--seed wants a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
      }
    } else {
      if (value.empty()) return "--out needs a file or folder name";
      options.out = value;
    }
  }
  if (!size_given && !options.help) return "--size is required";
  return options;
}

bool OutIsFolder(const std::string& out) {
  std::error_code error;
  return out.ends_with('/') || std::filesystem::is_directory(out, error);
}

}  // namespace calyx::render
