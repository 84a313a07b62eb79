// The 31 translucent grey light streaks sweeping along the top edge and the band near the bottom.
#pragma once

#include <array>
#include <cstdint>

#include "base/random.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"

namespace calyx {

struct TStreak {
  int32_t Start = 0;   // column where the sweep began
  int32_t Target = 0;  // column where it ends
  int32_t Pos = 0;     // current column of the left edge
  int32_t Row = 0;     // top row: 0 or StreakBottomRow
  uint8_t Grey = 0;
  uint8_t Step = 0;
  uint8_t Steps = 0;   // 20 … 24
  uint8_t Width = 0;   // columns right of Pos, 1 … 6
};

constexpr int kStreakCount = 31;
constexpr int kTopStreaks = 15;  // streaks 0 … 14 run along the top edge
constexpr int32_t kStreakRows = 10;  // a streak covers its row and the ten below
using StreakArray = std::array<TStreak, kStreakCount>;

// Starts a new sweep of streak k from where it stands (a random column when it stands at 0).
void ReseedStreak(TStreak& streak, uint8_t k, Random& random, const SceneLayout& layout);

// Moves the streak `advance` steps on and places it; true when the sweep has reached its target.
bool AdvanceStreak(TStreak& streak, uint8_t advance);

// Columns Pos … Pos + Width, rows Row … Row + 10.
Rect StreakRect(const TStreak& streak);

// Updates every streak, blends it into the frame and restarts those whose sweep is over.
void StreakPass(StreakArray& streaks, Random& random, const SceneLayout& layout, BitmapView frame,
                DirtyRects& dirty);

}  // namespace calyx
