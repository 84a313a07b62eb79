// Key colours are read from the pictures every frame, so replacement artwork needs no settings.
#include "scene/emblem.h"

#include <algorithm>

#include "gfx/pixel_ops.h"

namespace calyx {

namespace {

Rect Whole(BitmapView bitmap) { return {0, 0, bitmap.width - 1, bitmap.height - 1}; }

}  // namespace

Stripes PickStripes(const StreakArray& streaks, Random& random) {
  Stripes stripes;
  for (int k = 0; k < kStripes; ++k) stripes[k] = {streaks[k].Pos, static_cast<int32_t>(random(15) + 2)};
  return stripes;
}

Stripes CutEmblem(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random) {
  Draw(emblem, work, 0, 0);
  const Colour key = work.PixelAt(0, 0);
  const Stripes stripes = PickStripes(streaks, random);
  for (const Stripe& stripe : stripes) {
    FillRect(work, {stripe.column, 0, stripe.column + stripe.width - 1, work.height - 1}, key);
  }
  return stripes;
}

UncutColumns Uncut(const Stripes& stripes, int32_t width) {
  Stripes sorted = stripes;
  std::sort(sorted.begin(), sorted.end(), [](const Stripe& a, const Stripe& b) { return a.column < b.column; });
  UncutColumns uncut;
  int32_t cursor = 0;
  for (const Stripe& stripe : sorted) {
    const int32_t begin = std::min(stripe.column, width);
    if (begin > cursor) uncut.spans[uncut.count++] = {cursor, begin};
    cursor = std::max(cursor, std::min(stripe.column + stripe.width, width));
  }
  if (cursor < width) uncut.spans[uncut.count++] = {cursor, width};
  return uncut;
}

EmblemPlace JitterEmblem(const SceneLayout& layout, Random& random) {
  EmblemPlace place;
  constexpr auto kPlaces = static_cast<uint32_t>(2 * kEmblemJitter);
  place.x = layout.EmblemX - static_cast<int32_t>(random(kPlaces)) + kEmblemJitter;
  place.y = layout.EmblemY - static_cast<int32_t>(random(kPlaces)) + kEmblemJitter;
  return place;
}

void AddEmblemCover(const OpaqueRuns& runs, int32_t height, std::span<const EmblemPlace> places, DirtyRects& list) {
  if (places.empty()) return;
  int32_t first = places.front().y;
  int32_t last = places.front().y;
  for (const EmblemPlace& place : places) {
    first = std::min(first, place.y);
    last = std::max(last, place.y);
  }
  for (int32_t y = first; y < last + height; ++y) {
    int32_t left = INT32_MAX;
    int32_t right = INT32_MIN;
    for (const EmblemPlace& place : places) {
      if (y < place.y || y >= place.y + height) continue;
      const ColumnSpan span = runs.RowSpan(y - place.y);
      if (span.begin == span.end) continue;
      left = std::min(left, place.x + span.begin);
      right = std::max(right, place.x + span.end - 1);
    }
    if (left <= right) list.Add(Rect{left, y, right, y});
  }
}

EmblemPlace EmblemPass(BitmapView emblem, BitmapView work, const StreakArray& streaks, Random& random,
                       const SceneLayout& layout, BitmapView frame, const OpaqueRuns* runs) {
  if (runs != nullptr) {
    // The uncut columns of the work layer are the emblem's own, so the copy reads the emblem.
    const Stripes stripes = PickStripes(streaks, random);
    const EmblemPlace place = JitterEmblem(layout, random);
    const UncutColumns uncut = Uncut(stripes, emblem.width);
    runs->CopyOnto(emblem, frame, place.x, place.y, std::span(uncut.spans.data(), uncut.count));
    return place;
  }
  CutEmblem(emblem, work, streaks, random);
  const EmblemPlace place = JitterEmblem(layout, random);
  KeyedCopy(work, frame, Whole(work), place.x, place.y, work.PixelAt(0, 0));
  return place;
}

void LogoPass(BitmapView mark, const SceneLayout& layout, BitmapView frame, const OpaqueRuns* runs) {
  if (runs != nullptr) {
    const ColumnSpan all{0, mark.width};
    runs->CopyOnto(mark, frame, layout.MarkX, layout.MarkY, std::span(&all, 1));
  } else {
    KeyedCopy(mark, frame, Whole(mark), layout.MarkX, layout.MarkY, mark.PixelAt(0, 0));
  }
}

}  // namespace calyx
