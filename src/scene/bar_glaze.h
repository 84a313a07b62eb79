// A rising bar's colour and amount never change within a scene, so its blend over the background
// is worked out once for its whole reach. In the fast frame the bars then own the rows above the
// base line in their columns: each of the two buffers remembers how far every bar stood in it, and
// a frame writes only the rows between that and the bar's new height, instead of restoring the
// old bar and blending the new one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/rect.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"

namespace calyx {

class BarGlaze {
 public:
  BarGlaze() = default;
  // Every visited bar of amount above 0, blended over `back` (which must outlive this) from the
  // base line up to the furthest a growth can reach, in back's format.
  BarGlaze(BitmapView back, const SceneLayout& layout);

  // The rows above the base line that the bars own, over their columns; empty when none.
  Rect reach() const { return reach_; }

  // The frame buffer holds the plain background in the reach (it was copied whole).
  void ForgetFrame() { frame_.fill(Standing{}); }
  // Rectangles restored from the background into the frame buffer: bars under them no longer
  // know which of their rows hold the blend, so they rewrite all of them.
  void Restored(std::span<const Rect> rects);
  // Draws rising bar i (height below 0) whole onto the frame buffer: the base row by copy, the rows
  // above it by bringing them from where the bar stood. False, with the frame untouched, when the
  // height lies beyond the worked-out reach.
  bool Rise(int i, int32_t height, BitmapView frame);
  // Bar i does not rise this frame: its rows above the base line go back to the background.
  void Vacate(int i, BitmapView frame);

  // Adds to `exposed` the rows where the bars in the frame buffer differ from the present buffer.
  void AddChanges(DirtyRects& exposed) const;
  // The frame buffer becomes the present buffer, by copy or by exchange.
  void Presented() { present_ = frame_; }
  void Swapped() { std::swap(frame_, present_); }

 private:
  // Rows base + height … base − 1 of a bar's columns hold its blend, the rest of its reach the
  // background; unless not known, when any of those rows may hold either.
  struct Standing {
    int32_t height = 0;
    bool known = true;
  };
  using Stands = std::array<Standing, kLastBar + 1>;

  void Stand(int i, int32_t height, BitmapView frame);
  uint8_t* Stored(int i, int32_t y) const;  // bar i's first stored pixel in scene row y
  std::size_t Bytes(int i) const;           // of a row of bar i inside the scene
  std::ptrdiff_t Offset(int32_t column) const;  // of a column from its row's start
  void Rows(int i, int32_t from, int32_t to, BitmapView frame, bool blend) const;

  BitmapView back_;
  int32_t base_ = 0;
  int32_t top_ = 0;     // scene row of each bar's first stored row
  int32_t bottom_ = -1;  // scene row of each bar's last stored row (the base line)
  Rect reach_{0, 0, -1, -1};
  std::array<int32_t, kLastBar + 1> left_{};  // each bar's first column, which may lie outside the scene
  std::array<int32_t, kLastBar + 1> x0_{}, x1_{};  // its columns inside the scene; x0 > x1 when none
  Image pixels_;  // kBarWidth columns; bar i's rows are rows i × (bottom_ − top_ + 1) onwards
  Stands frame_{};
  Stands present_{};
};

}  // namespace calyx
