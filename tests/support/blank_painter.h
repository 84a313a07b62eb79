// A text painter that draws nothing but knows its font's height, for tests whose texts do not
// matter (start-up, the saver unit, the dialogs' own pixels).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gfx/text_painter.h"

namespace calyx::test {

class BlankPainter : public TextPainter {
 public:
  void SetFontSize(int32_t points) override { points_ = points; }
  void SetColour(Colour) override {}
  int32_t FontHeight() const override { return PointsToPixels(points_); }
  std::optional<Rect> DrawText(BitmapView, int32_t, int32_t, std::string_view) override { return std::nullopt; }

 private:
  int32_t points_ = 8;
};

}  // namespace calyx::test
