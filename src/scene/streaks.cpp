// Streak sweeps: an interpolated path between two columns in 20 to 24 uneven steps.
#include "scene/streaks.h"

#include "base/interpolate.h"
#include "gfx/pixel_ops.h"

namespace calyx {

namespace {
constexpr uint8_t kStreakAmount = 50;
}  // namespace

void ReseedStreak(TStreak& streak, uint8_t k, Random& random, const SceneLayout& layout) {
  const auto width = static_cast<uint32_t>(layout.SceneW);
  // A restart continues from the column just reached, so the streak does not jump. Column 0
  // doubles as "not placed yet", so a sweep that ended there starts anew at a random column.
  streak.Start = streak.Pos != 0 ? streak.Pos : static_cast<int32_t>(random(width));
  streak.Target = static_cast<int32_t>(random(width));
  streak.Steps = static_cast<uint8_t>(random(5) + 20);
  streak.Step = 0;
  streak.Grey = static_cast<uint8_t>(random(255));
  streak.Width = static_cast<uint8_t>(random(6) + 1);
  streak.Row = k < kTopStreaks ? 0 : layout.StreakBottomRow;
}

bool AdvanceStreak(TStreak& streak, uint8_t advance) {
  streak.Step = static_cast<uint8_t>(streak.Step + advance);
  // Both counts are one higher, so step 0 already lies off Start and the last step is the whole
  // way: with Steps 20, Step 0 is 1/21 of the path and Step 20 is 21/21.
  streak.Pos = Interpolate(streak.Start, streak.Target, static_cast<uint16_t>(streak.Step + 1),
                           static_cast<uint16_t>(streak.Steps + 1));
  return streak.Step >= streak.Steps;
}

Rect StreakRect(const TStreak& streak) {
  return {streak.Pos, streak.Row, streak.Pos + streak.Width, streak.Row + kStreakRows};
}

void StreakPass(StreakArray& streaks, Random& random, const SceneLayout& layout, BitmapView frame,
                DirtyRects& dirty) {
  for (int k = 0; k < kStreakCount; ++k) {
    TStreak& streak = streaks[k];
    // The random advance of 0 or 1 makes the pace uneven.
    const bool finished = AdvanceStreak(streak, static_cast<uint8_t>(random(2)));
    const Rect rect = StreakRect(streak);
    dirty.Add(rect);
    BlendRect(frame, rect, {streak.Grey, streak.Grey, streak.Grey}, kStreakAmount);
    // Reseeding after the blend lets the frame show the sweep's end, and Pos stays for the next
    // Start.
    if (finished) ReseedStreak(streak, static_cast<uint8_t>(k), random, layout);
  }
}

}  // namespace calyx
