// How the scene and the drawn dialogs put text on pixels: a painter the front end supplies (GDI on
// Windows, FreeType elsewhere), so the core never touches a font system.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/rect.h"
#include "gfx/bitmap.h"

namespace calyx {

// Pixels of a font of that many points on a screen of 96 pixels per inch, rounded: 8 → 11, 10 → 13,
// 12 → 16, 14 → 19. The saver's texts are measured at that density whatever the screen's.
constexpr int32_t PointsToPixels(int32_t points) { return (points * 96 + 36) / 72; }

class TextPainter {
 public:
  virtual ~TextPainter() = default;

  // The face's size in points; the painter converts at 96 pixels per inch.
  virtual void SetFontSize(int32_t points) = 0;
  virtual void SetColour(Colour colour) = 0;
  // The font's height in pixels at the current size (the absolute value of the platform's Height).
  virtual int32_t FontHeight() const = 0;
  // Draws the text with the top-left of its character cell at (x, y) and a transparent background,
  // clipped to the target. Returns a rectangle (both corners included, inside the target) holding
  // every pixel it changed, or nothing when no pixel changed: the fast frame restores only those.
  virtual std::optional<Rect> DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) = 0;
};

}  // namespace calyx
