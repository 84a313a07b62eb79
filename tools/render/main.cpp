// calyx-render: composes frames of the scene without a screen and writes them as PNG files or a
// video, or prints the scene's layout for a size. Exit code 0 on success, 2 on bad arguments or any
// failure.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "base/error.h"
#include "freetype_painter.h"
#include "png_writer.h"
#include "render_options.h"
#include "render_video.h"
#include "resources/embedded_catalogue.h"
#include "host/saver.h"

namespace calyx::render {
namespace {

constexpr int kFailure = 2;

void PrintLayout(const SceneLayout& l) {
  std::printf(
      "{\"SceneW\": %d, \"SceneH\": %d, \"BarOriginX\": %d, \"EmblemX\": %d, \"EmblemY\": %d, \"BarCount\": %d, "
      "\"BarBaseY\": %d, \"StreakBottomRow\": %d, \"CaptionX\": %d, \"CaptionTopY\": %d, \"CaptionLowY\": %d, "
      "\"MarkX\": %d, \"MarkY\": %d, \"CaptionFontSize\": %d, \"DataLineMax\": %d}\n",
      l.SceneW, l.SceneH, l.BarOriginX, l.EmblemX, l.EmblemY, l.BarCount, l.BarBaseY, l.StreakBottomRow, l.CaptionX,
      l.CaptionTopY, l.CaptionLowY, l.MarkX, l.MarkY, l.CaptionFontSize, l.DataLineMax);
}

std::FILE* OpenForWriting(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw Error("cannot write " + path + ": " + std::strerror(errno));
  return file;
}

void WriteFile(BitmapView view, const std::string& path) {
  std::FILE* file = OpenForWriting(path);
  try {
    WritePng(view, file);
  } catch (const Error&) {
    std::fclose(file);
    throw Error("cannot write " + path);
  }
  if (std::fclose(file) != 0) throw Error("cannot write " + path + ": " + std::strerror(errno));
}

std::string FramePath(const std::string& folder, uint32_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06u.png", frame);
  return (std::filesystem::path(folder) / name).string();
}

// Long runs report about every tenth of the way, so a slow render is visibly alive.
void ShowProgress(uint32_t frame, uint32_t frames, bool quiet) {
  if (quiet || frames < 100 || (frame % (frames / 10) != 0 && frame != frames)) return;
  std::fprintf(stderr, "calyx-render: frame %u of %u\n", frame, frames);
}

// The process's peak resident memory so far and its resident memory now, for soak runs.
void ShowMemory(uint32_t frame) {
  long peak = -1;
  long resident = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      std::sscanf(line, "VmHWM: %ld", &peak);
      std::sscanf(line, "VmRSS: %ld", &resident);
    }
    std::fclose(status);
  }
  std::fprintf(stderr, "calyx-render: frame %u: peak resident %ld kB, resident %ld kB\n", frame, peak, resident);
}

int Render(const RenderOptions& options, const char* program_path) {
  FreeTypePainter painter;
  Saver saver(EmbeddedCatalogue(), painter, program_path);
  saver.Seed(options.seed);
  if (options.layout) {
    saver.Start(options.width, options.height);
    PrintLayout(saver.scene().layout);
    return 0;
  }

  const bool folder = OutIsFolder(options.out);
  std::FILE* file = nullptr;
  if (folder) {
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error || ::access(options.out.c_str(), W_OK) != 0) throw Error("cannot write into folder " + options.out);
  } else {
    file = OpenForWriting(options.out);  // an unwritable file fails now, not after the frames
  }

  try {
    saver.Start(options.width, options.height);
    for (uint32_t frame = 1; frame <= options.frames; ++frame) {
      saver.FrameTick();
      if (folder) WriteFile(saver.Frame(), FramePath(options.out, frame));
      ShowProgress(frame, options.frames, options.quiet);
      if (options.memory && (frame == 1000 || frame == options.frames)) ShowMemory(frame);
    }
    if (file != nullptr) {
      WritePng(saver.Frame(), file);
      if (std::fclose(std::exchange(file, nullptr)) != 0) throw Error("cannot write " + options.out);
    }
  } catch (const Error&) {
    if (file != nullptr) std::fclose(file);
    throw;
  }
  return 0;
}

}  // namespace
}  // namespace calyx::render

int main(int argc, char** argv) {
  using namespace calyx::render;
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = ParseRenderOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
      // The usage for a bare call, which asks what the program takes; one line for a slip.
      if (args.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
      } else {
        std::fprintf(stderr, "calyx-render: %s (calyx-render --help lists the options)\n", error->c_str());
      }
      return kFailure;
    }
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    if (options.help) {
      std::printf("%.*s\n\n%.*s\n", static_cast<int>(kUsage.size()), kUsage.data(), static_cast<int>(kHelp.size()),
                  kHelp.data());
      return 0;
    }
    return options.video ? RenderVideo(options, argv[0]) : Render(options, argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "calyx-render: %s\n", e.what());
    return kFailure;
  }
}
