// The scene's text painter on Windows: "MS Sans Serif" drawn by GDI with a transparent background.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "dib_section.h"
#include "gfx/text_painter.h"

namespace calyx::win32 {

// GDI's TextOut draws each character once per size, unsmoothed, into a scratch bitmap; its pixels
// are kept and laid down from then on, so a line of text costs no GDI call. An unsmoothed
// transparent TextOut of a text sets exactly the union of its characters' pixels at their advances,
// so the result is TextOut's own.
class GdiPainter : public TextPainter {
 public:
  GdiPainter();
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;
  ~GdiPainter() override;

  void SetFontSize(int32_t points) override;
  void SetColour(Colour colour) override { colour_ = colour; }
  int32_t FontHeight() const override { return height_; }
  std::optional<Rect> DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) override;

  // The font of that size, as GDI draws it (also for comparing with TextOut).
  static HFONT MakeFont(int32_t points);

 private:
  // A run of set pixels in one row, relative to the pen's position at the character cell's top-left.
  struct Run {
    int32_t row;
    int32_t first;
    int32_t last;
  };
  struct Glyph {
    bool ready = false;
    int32_t advance = 0;
    std::vector<Run> runs;
  };
  struct Face {
    HFONT font = nullptr;
    std::array<Glyph, 256> glyphs;
  };

  const Glyph& GlyphOf(Face& face, uint8_t c);

  DibSection scratch_;
  std::map<int32_t, std::unique_ptr<Face>> faces_;
  Face* face_ = nullptr;
  int32_t height_ = 0;
  Colour colour_;
};

}  // namespace calyx::win32
