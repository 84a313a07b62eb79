// Width classes and percentage positions, rounded in extended precision as the artwork was placed.
#include "scene/layout.h"

#include <algorithm>

#include "base/nearest.h"

namespace calyx {

WidthClass WidthClassFor(int32_t SceneW) {
  if (SceneW < 800) return {"I3", "E3", "M2", 10, 9};
  if (SceneW < 1024) return {"I2", "E2", "M2", 12, 11};
  return {"I1", "E1", "M1", 14, 15};
}

SceneLayout ComputeLayout(int32_t W, int32_t H, int32_t emblem_width, int32_t logo_width) {
  const WidthClass width_class = WidthClassFor(W);
  SceneLayout l;
  l.SceneW = W;
  l.SceneH = H;
  l.CaptionFontSize = width_class.CaptionFontSize;
  l.DataLineMax = width_class.DataLineMax;
  l.BarOriginX = PercentOf(W, 35.0L);
  // Truncating halving, also when the emblem is wider than the room right of the bars.
  l.EmblemX = (W - l.BarOriginX - emblem_width) / 2 + l.BarOriginX;
  l.EmblemY = PercentOf(H, 25.07L);
  // The first bar position past the right edge; wide scenes keep every bar of the array.
  l.BarCount = static_cast<uint8_t>(std::min<int32_t>((W - l.BarOriginX) / 7 + 1, kLastBar));
  l.BarBaseY = PercentOf(H, 78.0L);
  l.StreakBottomRow = PercentOf(H, 90.0L);
  l.CaptionX = PercentOf(W, 35.5L);
  l.CaptionTopY = PercentOf(H, 4.8L);
  l.CaptionLowY = PercentOf(H, 63.5L);
  l.MarkX = W - logo_width - 20;
  l.MarkY = PercentOf(H, 79.0L);
  l.BarReach = Nearest(static_cast<long double>(H) / 6.8L);
  l.BarSpan = Nearest(static_cast<long double>(H) / 2.56L);
  return l;
}

}  // namespace calyx
