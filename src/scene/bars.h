// The field of thin translucent bars standing on a base line, shooting up or hanging down.
#pragma once

#include <array>
#include <cstdint>

#include "base/random.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"

namespace calyx {

class BarGlaze;

struct TBar {
  int32_t Target = 0;  // negative reaches above the base line, positive below it
  int32_t Height = 0;  // same sign convention
  uint8_t Step = 0;
  uint8_t Steps = 0;   // always 10
};

using BarArray = std::array<TBar, kLastBar + 1>;

// Columns of a bar.
constexpr int32_t kBarWidth = 6;

// Starts a new growth towards a random height; Height is recomputed by the next update.
void ReseedBar(TBar& bar, Random& random, const SceneLayout& layout);

// Moves the growth `advance` steps on and recomputes the height; true when the growth is over.
bool AdvanceBar(TBar& bar, uint8_t advance);

// The most negative height a growth can reach: its last step may overshoot the target.
int32_t FurthestBarRise(const SceneLayout& layout);

// Whether bar i is updated and drawn at all this scene.
bool BarVisited(const SceneLayout& layout, int i);

// The colour of a bar above the base line: a ramp from red at bar 0 to orange at bar BarCount.
Colour BarRiseColour(int i, uint8_t BarCount);

// Fades in from left to right: 128 at bar BarCount, one less per bar to the left, never below 0.
uint8_t BarAmount(int i, uint8_t BarCount);

// kBarWidth columns ending at BarOriginX + 7 i, from the base line to BarBaseY + height, corners unordered.
Rect BarRect(const SceneLayout& layout, int i, int32_t height);

// Updates and draws bars 0 … BarCount, restarting those whose growth is over. With `glaze`, which
// the caller hands over only when nothing drawn before the bars reaches into its reach, the bars'
// rows above the base line are the glaze's to keep: they are neither blended nor listed in `dirty`.
void BarPass(BarArray& bars, Random& random, const SceneLayout& layout, BitmapView frame, DirtyRects& dirty,
             BarGlaze* glaze = nullptr);

}  // namespace calyx
