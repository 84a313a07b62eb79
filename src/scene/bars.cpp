// Bar growth: four or five frames from the base line towards a random height, then again.
#include "scene/bars.h"

#include <algorithm>

#include "base/interpolate.h"
#include "gfx/pixel_ops.h"
#include "scene/bar_glaze.h"

namespace calyx {

namespace {
constexpr uint8_t kBarSteps = 10;
constexpr int32_t kBarPitch = 7;
constexpr int32_t kNarrowScene = 200;  // below this every bar is visited and cut at the edge
constexpr uint8_t kLargestAdvance = 3;
}  // namespace

void ReseedBar(TBar& bar, Random& random, const SceneLayout& layout) {
  bar.Target = layout.BarReach - static_cast<int32_t>(random(static_cast<uint32_t>(layout.BarSpan)));
  bar.Step = 0;
  bar.Steps = kBarSteps;
}

bool AdvanceBar(TBar& bar, uint8_t advance) {
  bar.Step = static_cast<uint8_t>(bar.Step + advance);
  bar.Height = Interpolate(1, bar.Target, static_cast<uint16_t>(bar.Step + 1), static_cast<uint16_t>(bar.Steps + 1));
  return bar.Step >= bar.Steps;
}

int32_t FurthestBarRise(const SceneLayout& layout) {
  const int32_t lowest_target = layout.BarReach - std::max(layout.BarSpan - 1, 0);
  // The step before the last is at most Steps − 1, so the last height is taken at Step + 1 ≤ Steps + 3.
  const auto last = static_cast<uint16_t>(kBarSteps + kLargestAdvance);
  return std::min(0, Interpolate(1, lowest_target, last, static_cast<uint16_t>(kBarSteps + 1)));
}

bool BarVisited(const SceneLayout& layout, int i) {
  return layout.BarOriginX + kBarPitch * i < layout.SceneW || layout.SceneW < kNarrowScene;
}

Colour BarRiseColour(int i, uint8_t BarCount) {
  return {255, static_cast<uint8_t>(i * 102 / BarCount), static_cast<uint8_t>(i * 2 / BarCount)};
}

uint8_t BarAmount(int i, uint8_t BarCount) {
  const int amount = i + 128 - BarCount;
  return static_cast<uint8_t>(amount < 0 ? 0 : amount);
}

Rect BarRect(const SceneLayout& layout, int i, int32_t height) {
  const int32_t right = layout.BarOriginX + kBarPitch * i;
  return {right - (kBarWidth - 1), layout.BarBaseY + height, right, layout.BarBaseY};
}

void BarPass(BarArray& bars, Random& random, const SceneLayout& layout, BitmapView frame, DirtyRects& dirty,
             BarGlaze* glaze) {
  for (int i = 0; i <= layout.BarCount; ++i) {
    if (!BarVisited(layout, i)) continue;
    TBar& bar = bars[i];
    const bool finished = AdvanceBar(bar, static_cast<uint8_t>(random(kLargestAdvance - 1) + 2));
    // A hanging bar takes its grey from the generator even when it is not painted (amount 0).
    const bool rising = bar.Height < 0;
    const auto grey = rising ? uint8_t{0} : static_cast<uint8_t>(random(40) + 210);
    // A bar of amount 0 would leave every pixel as it is, so it is neither blended nor restored.
    const uint8_t amount = BarAmount(i, layout.BarCount);
    if (amount > 0) {
      const Rect rect = BarRect(layout, i, bar.Height);
      if (glaze != nullptr && rising && glaze->Rise(i, bar.Height, frame)) {
        dirty.Add({rect.left, layout.BarBaseY, rect.right, layout.BarBaseY});  // the rows above are the glaze's
      } else {
        if (glaze != nullptr) glaze->Vacate(i, frame);
        dirty.Add(rect);
        BlendRect(frame, rect, rising ? BarRiseColour(i, layout.BarCount) : Colour{grey, grey, grey}, amount);
      }
    }
    if (finished) ReseedBar(bar, random, layout);
  }
}

}  // namespace calyx
