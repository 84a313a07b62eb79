// Frame and start-up cost of the scene, each as a ratio to one memcpy of a full scene buffer
// measured in the same run, so figures compare across machines and runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "freetype_painter.h"
#include "resources/embedded_catalogue.h"
#include "scene/scene.h"

namespace calyx {
namespace {

struct Size {
  int32_t w;
  int32_t h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

constexpr Size kFrameSizes[] = {{1024, 768}, {1920, 1080}, {3840, 2160}};
constexpr Size kInitSize{3840, 2160};
constexpr int kWarmUpFrames = 200;  // past the first captions and the data column's first scroll

FreeTypePainter& Painter() {
  static FreeTypePainter painter;
  return painter;
}

void Frame(benchmark::State& state, Size size) {
  Random random(1);
  Scene scene(random, EmbeddedCatalogue(), Painter(), "calyx");
  scene.InitGFX(size.w, size.h);
  for (int i = 0; i < kWarmUpFrames; ++i) scene.DOALL();
  for (auto _ : state) {
    scene.DOALL();
    benchmark::ClobberMemory();
  }
}

void Memcpy(benchmark::State& state, Size size) {
  const std::size_t bytes = static_cast<std::size_t>(DibStride(size.w)) * size.h;
  std::vector<uint8_t> from(bytes, 1);
  std::vector<uint8_t> to(bytes, 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void Init(benchmark::State& state, Size size) {
  Random random(1);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>(random, EmbeddedCatalogue(), Painter(), "calyx");
    state.ResumeTiming();
    scene->InitGFX(size.w, size.h);
    benchmark::DoNotOptimize(scene->BMP_Present.view().data);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}

// Keeps each benchmark's mean real time per iteration, in seconds whatever its display unit.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) times[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace calyx

int main(int argc, char** argv) {
  using namespace calyx;
  bench::TakeSummaryArgument(argc, argv);
  benchmark::Initialize(&argc, argv);
  for (const Size& size : kFrameSizes) {
    benchmark::RegisterBenchmark(("frame/" + size.Name()).c_str(), Frame, size)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("memcpy/" + size.Name()).c_str(), Memcpy, size)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark(("init/" + kInitSize.Name()).c_str(), Init, kInitSize)->Unit(benchmark::kMillisecond);
  CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto ratio = [&](const std::string& what, const Size& size) {
    const auto part = reporter.times.find(what + "/" + size.Name());
    const auto copy = reporter.times.find("memcpy/" + size.Name());
    if (part == reporter.times.end() || copy == reporter.times.end() || copy->second <= 0) return;
    bench::AddSummaryLine(what + "/memcpy", size.Name(), part->second / copy->second);
  };
  for (const Size& size : kFrameSizes) ratio("frame", size);
  ratio("init", kInitSize);
  return 0;
}
