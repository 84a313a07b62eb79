// The scene's text painter on Windows: GDI TextOut in "MS Sans Serif" with a transparent background.
#pragma once

#include <windows.h>

#include "dib_section.h"
#include "scene/text_painter.h"

namespace calyx::win32 {

// GDI draws into a scratch DIB section holding a copy of the text's box of the target, which is then
// compared and copied back, so the target may be any core bitmap.
class GdiPainter : public TextPainter {
 public:
  GdiPainter() = default;
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;
  ~GdiPainter() override;

  void SetFontSize(int32_t points) override;
  void SetColour(Colour colour) override;
  int32_t FontHeight() const override { return height_; }
  std::optional<Rect> DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) override;

 private:
  DibSection scratch_;
  HFONT font_ = nullptr;
  int32_t points_ = 0;
  int32_t height_ = 0;
  Colour colour_;
};

}  // namespace calyx::win32
