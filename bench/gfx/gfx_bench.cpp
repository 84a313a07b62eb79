// BlendRect, KeyedCopy and the start-up scaling measured next to memcpy of the same bytes in the
// same run; the summary lines give operation time / memcpy time, so they compare across machines.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "gfx/bitmap.h"
#include "gfx/pixel_ops.h"
#include "gfx/scale.h"

namespace calyx {
namespace {

constexpr int32_t kFrameW = 1920, kFrameH = 1080;
constexpr int32_t kEmblemW = 627, kEmblemH = 160;
// The bar field's shape: 6-pixel-wide rectangles, 7 pixels apart, a few hundred rows high.
constexpr int32_t kBarCount = 179, kBarW = 6, kBarH = 200;

Image Noise(int32_t width, int32_t height, uint32_t seed) {
  Image image(width, height);
  const BitmapView v = image.view();
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < 3 * width; ++x) {
      seed = seed * 1103515245u + 12345u;
      v.Row(y)[x] = static_cast<uint8_t>(seed >> 23);
    }
  }
  return image;
}

// An emblem-like picture: a key-coloured field with blocks of lettering, about half of it key.
Image Emblem(Colour key) {
  Image image = Noise(kEmblemW, kEmblemH, 5);
  FillRect(image.view(), {0, 0, kEmblemW - 1, kEmblemH - 1}, key);
  for (int32_t x = 10; x + 20 < kEmblemW; x += 31) {
    Image letter = Noise(20, 120, static_cast<uint32_t>(x));
    Draw(letter.view(), image.view(), x, 20);
  }
  return image;
}

void BlendFrame(benchmark::State& state) {
  Image frame = Noise(kFrameW, kFrameH, 1);
  uint8_t amount = 50;
  for (auto _ : state) {
    BlendRect(frame.view(), {0, 0, kFrameW - 1, kFrameH - 1}, {120, 130, 140}, amount);
    amount = static_cast<uint8_t>(amount ^ 1);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameW * kFrameH * 3);
}

void MemcpyFrame(benchmark::State& state) {
  Image from = Noise(kFrameW, kFrameH, 1), to(kFrameW, kFrameH);
  const std::size_t bytes = static_cast<std::size_t>(kFrameW) * kFrameH * 3;
  for (auto _ : state) {
    std::memcpy(to.view().data, from.view().data, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BlendBars(benchmark::State& state) {
  Image frame = Noise(kFrameW, kFrameH, 1);
  for (auto _ : state) {
    for (int32_t i = 0; i < kBarCount; ++i) {
      BlendRect(frame.view(), {672 + 7 * i - kBarW + 1, 800, 672 + 7 * i, 800 - kBarH + 1}, {250, 120, 20}, 90);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBarCount * kBarW * kBarH * 3);
}

void MemcpyBars(benchmark::State& state) {
  Image from = Noise(kFrameW, kFrameH, 1), to(kFrameW, kFrameH);
  for (auto _ : state) {
    for (int32_t i = 0; i < kBarCount; ++i) {
      for (int32_t y = 800 - kBarH + 1; y <= 800; ++y) {
        const std::ptrdiff_t at = 3 * (672 + 7 * i - kBarW + 1);
        std::memcpy(to.view().Row(y) + at, from.view().Row(y) + at, 3 * kBarW);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBarCount * kBarW * kBarH * 3);
}

void KeyedEmblem(benchmark::State& state) {
  const Colour key{23, 119, 185};
  const Image emblem = Emblem(key);
  Image frame = Noise(kFrameW, kFrameH, 1);
  for (auto _ : state) {
    KeyedCopy(emblem.view(), frame.view(), {0, 0, kEmblemW - 1, kEmblemH - 1}, 982, 271, key);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kEmblemW * kEmblemH * 3);
}

void MemcpyEmblem(benchmark::State& state) {
  const Image emblem = Emblem({23, 119, 185});
  Image frame = Noise(kFrameW, kFrameH, 1);
  for (auto _ : state) {
    for (int32_t y = 0; y < kEmblemH; ++y) {
      std::memcpy(frame.view().Row(271 + y) + 3 * 982, emblem.view().Row(y), 3 * kEmblemW);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kEmblemW * kEmblemH * 3);
}

// Start-up: the largest background enlarged to the largest screen.
constexpr int32_t kScreenW = 3840, kScreenH = 2160;

void ScaleBackground(benchmark::State& state) {
  const Image picture = Noise(1024, 768, 3);
  Image screen(kScreenW, kScreenH);
  for (auto _ : state) {
    ScaleNearest(picture.view(), screen.view());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 3);
}

void MemcpyScreen(benchmark::State& state) {
  Image from = Noise(kScreenW, kScreenH, 1), to(kScreenW, kScreenH);
  const std::size_t bytes = static_cast<std::size_t>(to.stride()) * kScreenH;
  for (auto _ : state) {
    std::memcpy(to.view().data, from.view().data, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

BENCHMARK(BlendFrame);
BENCHMARK(MemcpyFrame);
BENCHMARK(BlendBars);
BENCHMARK(MemcpyBars);
BENCHMARK(KeyedEmblem);
BENCHMARK(MemcpyEmblem);
BENCHMARK(ScaleBackground);
BENCHMARK(MemcpyScreen);

// Keeps each benchmark's processor time per iteration for the summary lines: on a shared machine it
// is steadier than wall time, and every benchmark here runs on one thread.
class TimingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds_[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Summarise(const std::string& name, const std::string& size, const std::string& operation,
                 const std::string& reference) const {
    const auto op = seconds_.find(operation);
    const auto ref = seconds_.find(reference);
    if (op != seconds_.end() && ref != seconds_.end() && ref->second > 0) {
      bench::AddSummaryLine(name, size, op->second / ref->second);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace calyx

int main(int argc, char** argv) {
  calyx::bench::TakeSummaryArgument(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  calyx::TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.Summarise("blend/memcpy", "1920x1080", "BlendFrame", "MemcpyFrame");
  reporter.Summarise("blend-bars/memcpy", "179x6x200", "BlendBars", "MemcpyBars");
  reporter.Summarise("keyed/memcpy", "627x160", "KeyedEmblem", "MemcpyEmblem");
  reporter.Summarise("scale/memcpy", "1024x768->3840x2160", "ScaleBackground", "MemcpyScreen");
  return 0;
}
