// The edition emblem, cut by stripes that follow the first 21 streaks and jittered around its
// resting place, and the maker's logo, both laid over the frame without their key colour.
#pragma once

#include <array>
#include <cstdint>

#include "base/random.h"
#include "base/rect.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"
#include "scene/opaque_runs.h"
#include "scene/streaks.h"

namespace calyx {

constexpr int kStripes = 21;

// The emblem is placed up to this many pixels above its resting place, and one fewer below, on
// each axis.
constexpr int32_t kEmblemJitter = 5;

struct EmblemPlace {
  int32_t x = 0;
  int32_t y = 0;
};

// Columns column … column + width − 1 of the work layer, over all its rows.
struct Stripe {
  int32_t column = 0;
  int32_t width = 0;
};
using Stripes = std::array<Stripe, kStripes>;

// The columns of a picture of that width that no stripe covers, ascending.
struct UncutColumns {
  std::array<ColumnSpan, kStripes + 1> spans;
  std::size_t count = 0;
};

// A stripe 2 … 16 columns wide at each of the first 21 streaks' columns.
Stripes PickStripes(const StreakArray& streaks, Random& random);

// Rebuilds the work layer from the emblem and cuts the stripes of PickStripes into it, in the
// colour of the emblem's top-left pixel.
Stripes CutEmblem(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random);

UncutColumns Uncut(const Stripes& stripes, int32_t width);

// The emblem's place this frame: kEmblemJitter − 1 below to kEmblemJitter above the resting place
// on either axis, one draw per axis.
EmblemPlace JitterEmblem(const SceneLayout& layout, Random& random);

// Adds, one scene row at a time, the columns the emblem (of that height, with those runs) may
// cover when placed at any of the places: from the first to the last of its pixels in each row
// that is not of the key colour. Stripes only take pixels away, so this holds every cut.
void AddEmblemCover(const OpaqueRuns& runs, int32_t height, std::span<const EmblemPlace> places, DirtyRects& list);

// Cuts the work layer and lays it over the frame at a jittered place, which it returns. With the
// emblem's runs the copy skips the key-coloured pixels and the stripes without looking at them,
// straight from the emblem, and the work layer is left as it is; the pixels are the same.
EmblemPlace EmblemPass(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random,
                       const SceneLayout& layout, BitmapView frame, const OpaqueRuns* runs);

// Lays the logo over the frame at (MarkX, MarkY) without the colour of its top-left pixel.
void LogoPass(BitmapView mark, const SceneLayout& layout, BitmapView frame, const OpaqueRuns* runs);

}  // namespace calyx
