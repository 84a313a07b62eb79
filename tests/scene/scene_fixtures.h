// Stand-ins for the scene's collaborators: synthetic artwork at the real pictures' sizes, and a
// painter that draws each character as a solid box and records its calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/text_painter.h"
#include "support/art_sizes.h"
#include "support/memory_catalogue.h"

namespace calyx::fixtures {

using PixelFn = std::function<Colour(int32_t x, int32_t y)>;

std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const PixelFn& pixel);

using test::kEmblemKey;
using test::kLogoKey;
using test::MemoryCatalogue;

// Backgrounds I1 … I3 (small JPEGs of a gradient), emblems E1 … E3 and logos M1, M2 at the sizes of
// the delivered art with key-coloured fields, and the two sheets given here.
MemoryCatalogue SyntheticArt(const std::string& english_sheet, const std::string& italian_sheet);

// Three short sheets of a few fields each; every line of the Italian one starts "IT ".
std::string EnglishSheet();
std::string ItalianSheet();

struct DrawCall {
  int32_t x;
  int32_t y;
  std::string text;
  Colour colour;
  int32_t points;
};

// Each character is a box of half the font height's width over the cell's height, minus a
// one-pixel margin; a blank draws nothing. Font heights follow 96 pixels per inch.
class BoxPainter : public TextPainter {
 public:
  void SetFontSize(int32_t points) override { points_ = points; }
  void SetColour(Colour colour) override { colour_ = colour; }
  int32_t FontHeight() const override { return PointsToPixels(points_); }
  std::optional<Rect> DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) override;

  std::vector<DrawCall> calls;
  bool record = false;
  // When set, the draw with this number (counted from 0 over the painter's life) raises calyx::Error
  // before it changes anything.
  std::optional<int64_t> fail_at;

 private:
  int32_t points_ = 8;
  Colour colour_;
  int64_t draws_ = 0;
};

}  // namespace calyx::fixtures
