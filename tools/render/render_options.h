// The command line of calyx-render, parsed strictly: every number whole, in range and unsigned.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace calyx::render {

// Each side at most 8192 pixels and the whole at most 8K UHD (7680 × 4320), so three scene layers
// stay within about 300 MB.
constexpr int32_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = int64_t{7680} * 4320;
constexpr uint32_t kMaxFrames = 100000;

constexpr std::string_view kUsage =
    "usage: calyx-render --size WxH [--frames N] [--seed S] [--out FILE.png | --out DIR/] [--layout] [--memory]";

struct RenderOptions {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t frames = 1;
  uint32_t seed = 1;
  std::string out = "calyx-frame.png";
  bool layout = false;  // print the layout as JSON instead of rendering
  bool help = false;
  bool memory = false;  // report resident memory after frame 1000 and after the last
};

// The options, or the reason they are not valid.
std::variant<RenderOptions, std::string> ParseRenderOptions(std::span<const std::string_view> args);

// Whether --out names a folder for numbered frames: it ends with "/" or is an existing folder.
bool OutIsFolder(const std::string& out);

}  // namespace calyx::render
