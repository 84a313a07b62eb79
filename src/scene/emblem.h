// The edition emblem, cut by stripes that follow the first 21 streaks and jittered around its
// resting place, and the maker's logo, both laid over the frame without their key colour.
#pragma once

#include <cstdint>

#include "base/random.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"
#include "scene/streaks.h"

namespace calyx {

constexpr int kStripes = 21;

struct EmblemPlace {
  int32_t x = 0;
  int32_t y = 0;
};

// Rebuilds the work layer from the emblem and cuts a stripe 2 … 16 columns wide at each of the
// first 21 streaks' columns, in the colour of the emblem's top-left pixel.
void CutEmblem(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random);

// The emblem's place this frame: 4 below to 5 above the resting place on either axis.
EmblemPlace JitterEmblem(const SceneLayout& layout, Random& random);

// Cuts the work layer, lays it over the frame at a jittered place and returns that place.
EmblemPlace EmblemPass(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random,
                       const SceneLayout& layout, BitmapView frame, DirtyRects& dirty);

// Lays the logo over the frame at (MarkX, MarkY) without the colour of its top-left pixel.
void LogoPass(BitmapView mark, const SceneLayout& layout, BitmapView frame, DirtyRects& dirty);

}  // namespace calyx
