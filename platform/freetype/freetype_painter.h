// The text painter of the portable builds: a face from a file (found through fontconfig where the
// system has one) or from memory (the web page), rendered by FreeType with anti-aliasing and blended
// onto 24-bit views. Glyphs are rendered once per size and cached.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/text_painter.h"

namespace calyx {

// The face the saver asks for ("MS Sans Serif"), or the system's sans-serif where it is missing.
// Raises calyx::Error when fontconfig knows no font at all. Not in builds without fontconfig.
std::string FindSansSerifFont();

class FreeTypePainter : public TextPainter {
 public:
  FreeTypePainter();  // the face of FindSansSerifFont()
  explicit FreeTypePainter(const std::string& font_file);  // raises calyx::Error when it cannot be opened
  explicit FreeTypePainter(std::vector<uint8_t> font_bytes);  // a font file's bytes; calyx::Error when unreadable
  ~FreeTypePainter() override;
  FreeTypePainter(const FreeTypePainter&) = delete;
  FreeTypePainter& operator=(const FreeTypePainter&) = delete;

  void SetFontSize(int32_t points) override;
  void SetColour(Colour colour) override;
  int32_t FontHeight() const override;
  std::optional<Rect> DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) override;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

}  // namespace calyx
