// A rising bar's colour and amount never change within a scene, so its blend over the background
// is worked out once for its whole reach; a frame then copies a rising bar instead of blending it.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/bitmap.h"
#include "gfx/pixel_ops.h"
#include "scene/layout.h"

namespace calyx {

class BarGlaze {
 public:
  BarGlaze() = default;
  // Every visited bar of amount above 0, blended over `back` from the base line up to the
  // furthest a growth can reach.
  BarGlaze(BitmapView back, const SceneLayout& layout);

  // True when none of `drawn` touches the rising bars' reach: what the frame drew there before the
  // bars would be lost by a copy taken from the background.
  bool Unobstructed(std::span<const Rect> drawn) const;

  // Copies bar i's rectangle (as BarRect gives it) onto the frame, clipped; false, with the frame
  // untouched, when the rectangle leaves the worked-out reach (a hanging bar always does).
  bool Copy(int i, const Rect& rect, BitmapView frame) const;

 private:
  int32_t top_ = 0;     // scene row of each bar's first stored row
  int32_t bottom_ = -1;  // scene row of each bar's last stored row (the base line)
  Rect reach_{0, 0, -1, -1};
  Image pixels_;  // six columns; bar i's rows are rows i × (bottom_ − top_ + 1) onwards
};

}  // namespace calyx
