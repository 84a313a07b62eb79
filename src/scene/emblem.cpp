// Key colours are read from the pictures every frame, so replacement artwork needs no settings.
#include "scene/emblem.h"

#include "gfx/pixel_ops.h"

namespace calyx {

namespace {

Rect Whole(BitmapView bitmap) { return {0, 0, bitmap.width - 1, bitmap.height - 1}; }

void LayOver(BitmapView source, BitmapView frame, int32_t x, int32_t y, DirtyRects& dirty) {
  dirty.Add(Rect{x, y, x + source.width - 1, y + source.height - 1});
  KeyedCopy(source, frame, Whole(source), x, y, source.PixelAt(0, 0));
}

}  // namespace

void CutEmblem(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random) {
  Draw(emblem, work, 0, 0);
  const Colour key = work.PixelAt(0, 0);
  for (int k = 0; k < kStripes; ++k) {
    const auto width = static_cast<int32_t>(random(15) + 2);
    const int32_t column = streaks[k].Pos;
    FillRect(work, {column, 0, column + width - 1, work.height - 1}, key);
  }
}

EmblemPlace JitterEmblem(const SceneLayout& layout, Random& random) {
  EmblemPlace place;
  place.x = layout.EmblemX - static_cast<int32_t>(random(10)) + 5;
  place.y = layout.EmblemY - static_cast<int32_t>(random(10)) + 5;
  return place;
}

EmblemPlace EmblemPass(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random,
                       const SceneLayout& layout, BitmapView frame, DirtyRects& dirty) {
  CutEmblem(emblem, work, streaks, random);
  const EmblemPlace place = JitterEmblem(layout, random);
  LayOver(work, frame, place.x, place.y, dirty);
  return place;
}

void LogoPass(BitmapView mark, const SceneLayout& layout, BitmapView frame, DirtyRects& dirty) {
  LayOver(mark, frame, layout.MarkX, layout.MarkY, dirty);
}

}  // namespace calyx
