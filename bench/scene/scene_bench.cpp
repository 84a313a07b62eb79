// Frame and start-up cost of the scene, each as a ratio to one memcpy of a full scene buffer
// measured in the same run, so figures compare across machines and runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_summary.h"
#include "freetype_painter.h"
#include "host/frame_interval.h"
#include "resources/embedded_catalogue.h"
#include "scene/scene.h"

namespace calyx {
namespace {

struct FrameSize {
  int32_t w;
  int32_t h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

constexpr FrameSize kFrameSizes[] = {{1024, 768}, {1920, 1080}, {3840, 2160}};
constexpr FrameSize kInitSize{3840, 2160};
constexpr FrameSize kColdSize{1920, 1080};
constexpr int kWarmUpFrames = 200;  // past the first captions and the data column's first scroll
// Frames of the cold figure, each after the saver's default interval of sleep: about 4 s a repetition.
constexpr int kColdFrames = 25;

FreeTypePainter& Painter() {
  static FreeTypePainter painter;
  return painter;
}

// The saver's default interval, slept outside the timing.
void SleepBetweenFrames(benchmark::State& state) {
  state.PauseTiming();
  std::this_thread::sleep_for(std::chrono::milliseconds(FrameInterval(kDefaultPriority)));
  state.ResumeTiming();
}

void Frame(benchmark::State& state, FrameSize size) {
  Random random(1);
  Scene scene(random, EmbeddedCatalogue(), Painter(), "calyx");
  scene.InitGFX(size.w, size.h);
  for (int i = 0; i < kWarmUpFrames; ++i) scene.DOALL();
  for (auto _ : state) {
    scene.DOALL();
    benchmark::ClobberMemory();
  }
}

// The scene as the running saver draws it, in 32-bit pixels straight onto its window's surface,
// past the warm-up frames.
struct SaverScene {
  explicit SaverScene(FrameSize size)
      : scene(random, EmbeddedCatalogue(), Painter(), "calyx"), surface(size.w, size.h, PixelFormat::Bgrx32) {
    scene.InitGFX(size.w, size.h, PixelFormat::Bgrx32);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.DOALL(surface.view());
  }
  Random random{1};
  Scene scene;
  Image surface;
};

// A frame as the running saver composes it, after the default interval of sleep, in which the
// caches and address translations went to other work.
void FrameCold(benchmark::State& state, FrameSize size) {
  SaverScene saver(size);
  for (auto _ : state) {
    SleepBetweenFrames(state);
    saver.scene.DOALL(saver.surface.view());
    benchmark::ClobberMemory();
  }
}

// Near the least any way of drawing the cold frames could cost: only the screen's cache lines that
// those frames change, each copied whole from a background laid out as the screen, in address
// order, after the same sleep. A frame must at least write what changed and read what it is made of.
void FloorCold(benchmark::State& state, FrameSize size) {
  constexpr std::size_t kCacheLine = 64;
  SaverScene saver(size);
  Image before(size.w, size.h, PixelFormat::Bgrx32);
  const BitmapView now = saver.surface.view();
  const std::size_t bytes = static_cast<std::size_t>(now.stride) * static_cast<std::size_t>(size.h);
  std::vector<std::vector<std::size_t>> changed(kColdFrames);  // byte offsets of the lines each frame changes
  for (std::vector<std::size_t>& lines : changed) {
    std::memcpy(before.view().data, now.data, bytes);
    saver.scene.DOALL(now);
    for (std::size_t at = 0; at + kCacheLine <= bytes; at += kCacheLine) {
      if (std::memcmp(before.view().data + at, now.data + at, kCacheLine) != 0) lines.push_back(at);
    }
  }
  std::vector<uint8_t> back(bytes, 1);
  std::vector<uint8_t> screen(bytes, 2);
  std::size_t frame = 0;
  for (auto _ : state) {
    SleepBetweenFrames(state);
    for (const std::size_t at : changed[frame]) std::memcpy(screen.data() + at, back.data() + at, kCacheLine);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
    frame = (frame + 1) % changed.size();
  }
}

// One full-frame copy; cold, after the cold frame's sleep: its divisor in the frame's own conditions.
void Memcpy(benchmark::State& state, FrameSize size, bool cold) {
  const std::size_t bytes = static_cast<std::size_t>(DibStride(size.w)) * size.h;
  std::vector<uint8_t> from(bytes, 1);
  std::vector<uint8_t> to(bytes, 2);
  for (auto _ : state) {
    if (cold) SleepBetweenFrames(state);
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void Init(benchmark::State& state, FrameSize size) {
  Random random(1);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>(random, EmbeddedCatalogue(), Painter(), "calyx");
    state.ResumeTiming();
    scene->InitGFX(size.w, size.h);
    benchmark::DoNotOptimize(scene->BMP_Back.view().data);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}

// Keeps each benchmark's real time per iteration, in seconds whatever its display unit: the median
// of its repetitions, or its only run.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations <= 0) continue;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = seconds;
      } else if (run.run_type == Run::RT_Iteration) {
        singles[run.run_name.function_name] = seconds;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::optional<double> Time(const std::string& name) const {
    if (const auto median = medians.find(name); median != medians.end()) return median->second;
    if (const auto single = singles.find(name); single != singles.end()) return single->second;
    return std::nullopt;
  }

 private:
  std::map<std::string, double> medians;
  std::map<std::string, double> singles;
};

}  // namespace
}  // namespace calyx

int main(int argc, char** argv) {
  using namespace calyx;
  bench::TakeSummaryArgument(argc, argv);
  // Repetitions run in random order across benchmarks and each figure is the median of its own,
  // so that a slow spell of a shared machine falls on frames and copies alike. Flags given on the
  // command line come later and win.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string repetitions = "--benchmark_repetitions=7";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + (argc > 0 ? 1 : 0), {interleave.data(), repetitions.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  for (const FrameSize& size : kFrameSizes) {
    benchmark::RegisterBenchmark(("frame/" + size.Name()).c_str(), Frame, size)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("memcpy/" + size.Name()).c_str(), Memcpy, size, false)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark(("frame-cold/" + kColdSize.Name()).c_str(), FrameCold, kColdSize)
      ->Iterations(kColdFrames)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("memcpy-cold/" + kColdSize.Name()).c_str(), Memcpy, kColdSize, true)
      ->Iterations(kColdFrames)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("floor-cold/" + kColdSize.Name()).c_str(), FloorCold, kColdSize)
      ->Iterations(kColdFrames)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("init/" + kInitSize.Name()).c_str(), Init, kInitSize)->Unit(benchmark::kMillisecond);
  CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto ratio = [&](const std::string& what, const FrameSize& size, const std::string& against = "memcpy") {
    const auto part = reporter.Time(what + "/" + size.Name());
    const auto copy = reporter.Time(against + "/" + size.Name());
    if (!part || !copy || *copy <= 0) return;
    bench::AddSummaryLine(what + "/" + against, size.Name(), *part / *copy);
  };
  for (const FrameSize& size : kFrameSizes) ratio("frame", size);
  ratio("frame-cold", kColdSize);
  ratio("frame-cold", kColdSize, "memcpy-cold");
  ratio("floor-cold", kColdSize);
  ratio("frame-cold", kColdSize, "floor-cold");
  ratio("init", kInitSize);
  return 0;
}
