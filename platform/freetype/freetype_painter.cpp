// Texts are Windows-1252 bytes; each byte maps to one Unicode character and one cached glyph.
#include "freetype_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "base/error.h"
#include "gfx/vector_clones.h"
#include "text/code_page.h"

namespace calyx {

namespace {

// One pixel of a glyph with some coverage, relative to the glyph bitmap's top-left.
struct Ink {
  int16_t x;
  int16_t y;
  uint8_t alpha;
};

// Glyphs up to this many bytes of a target row wide are blended row by row, densely.
constexpr std::size_t kDenseBytes = 192;
static_assert(kDenseBytes % 12 == 0, "the ink is laid out in whole pixels of either size");
constexpr std::size_t kDenseStep = 32;

struct Glyph {
  int32_t left = 0;  // from the pen position to the bitmap's first column
  int32_t top = 0;   // from the baseline up to the bitmap's first row
  int32_t width = 0;
  int32_t rows = 0;
  int32_t advance = 0;
  std::vector<Ink> ink;  // row by row; uncovered pixels are left out, so drawing never tests them
  // The coverage once per byte of a target row, each row padded with zeros to dense_bytes, a whole
  // number of vectors: a coverage of 0 leaves a byte exactly as it is. One layout per pixel size
  // (3 and 4 bytes); the fourth byte, 0xFF under ink of 0xFF, stays 0xFF whatever its coverage.
  std::array<std::size_t, 2> dense_bytes{};
  std::array<std::vector<uint8_t>, 2> cover;
};

struct GlyphSet {
  int32_t ascent = 0;
  std::array<std::optional<Glyph>, 256> glyphs;
};

// Blue, green and red in 16-bit lanes of one word, so one multiply blends all three channels.
constexpr uint64_t kLaneMask = 0x0000'00FF'00FF'00FFull;

uint64_t Lanes(const uint8_t* pixel) { return pixel[0] | (uint64_t{pixel[1]} << 16) | (uint64_t{pixel[2]} << 32); }

// (under × (255 − alpha) + ink × alpha + 127) / 255 in each lane; no lane exceeds 16 bits.
void Blend(uint8_t* pixel, uint64_t ink, uint32_t alpha) {
  const uint64_t x = Lanes(pixel) * (255 - alpha) + ink * alpha + 0x0000'007F'007F'007Full;
  const uint64_t q = ((x + 0x0000'0001'0001'0001ull + ((x >> 8) & kLaneMask)) >> 8) & kLaneMask;
  pixel[0] = static_cast<uint8_t>(q);
  pixel[1] = static_cast<uint8_t>(q >> 16);
  pixel[2] = static_cast<uint8_t>(q >> 32);
}

// The same blend per byte over one block of a glyph's padded cover; the compiler turns it into vectors.
inline void BlendCoverBlock(uint8_t* __restrict row, const uint8_t* __restrict cover, const uint8_t* __restrict ink) {
  for (std::size_t j = 0; j < kDenseStep; ++j) {
    const uint32_t alpha = cover[j];
    const auto x = static_cast<uint16_t>(row[j] * (255 - alpha) + ink[j] * alpha + 127);
    row[j] = static_cast<uint8_t>((x + 1 + (x >> 8)) >> 8);
  }
}

// A whole glyph, its rows `dense_bytes` long in the cover and `stride` apart in the target.
CALYX_VECTOR_CLONES void BlendDenseGlyph(uint8_t* first_row, std::ptrdiff_t stride, const uint8_t* cover,
                                         std::size_t dense_bytes, int32_t rows, const uint8_t* ink) {
  for (int32_t row = 0; row < rows; ++row, first_row += stride, cover += dense_bytes) {
    for (std::size_t j = 0; j < dense_bytes; j += kDenseStep) BlendCoverBlock(first_row + j, cover + j, ink + j);
  }
}

}  // namespace

struct FreeTypePainter::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint8_t> font_bytes;  // FreeType reads a face in memory while the face lives
  std::map<int32_t, GlyphSet> sets;  // by pixel height
  GlyphSet* current = nullptr;
  int32_t pixels = 0;
  // The size the face is set to; set only when a glyph is rendered, as the frames switch sizes
  // every frame and find their glyphs cached.
  int32_t face_pixels = 0;
  Colour colour;
  // The colour's bytes as a pixel of each format drawn on holds them (Bgr24, Bgrx32, Rgbx32),
  // repeated; laid out only when a text lands, as most data lines of a frame lie below the scene.
  std::array<std::array<uint8_t, kDenseBytes>, 3> ink_bytes{};
  std::array<bool, 3> ink_stale{};
  static_assert(static_cast<int>(PixelFormat::Bgr24) == 0 && static_cast<int>(PixelFormat::Rgbx32) == 2);

  const uint8_t* InkBytes(PixelFormat format) {
    const auto index = static_cast<std::size_t>(format);
    std::array<uint8_t, kDenseBytes>& ink = ink_bytes[index];
    if (ink_stale[index]) {
      // One pixel, then the laid-out part copied after itself: a few copies where a pixel at a time
      // took 48 or 64, for every data line of every frame. Every part copied is whole pixels.
      const auto pixel_bytes = static_cast<std::size_t>(PixelBytes(format));
      std::memcpy(ink.data(), ColourBytes(format, colour).data(), pixel_bytes);
      for (std::size_t done = pixel_bytes; done < kDenseBytes; done *= 2) {
        std::memcpy(ink.data() + done, ink.data(), std::min(done, kDenseBytes - done));
      }
      ink_stale[index] = false;
    }
    return ink.data();
  }

  void SizeFace() {
    if (face_pixels == pixels) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    face_pixels = pixels;
  }

  Glyph& GlyphFor(uint8_t byte) {
    std::optional<Glyph>& slot = current->glyphs[byte];
    if (slot) return *slot;
    slot.emplace();
    SizeFace();
    // A character the face lacks, or fails to render, draws nothing and takes no room.
    if (FT_Load_Char(face, Windows1252CodePoint(byte), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return *slot;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bitmap = g->bitmap;
    slot->left = g->bitmap_left;
    slot->top = g->bitmap_top;
    slot->advance = static_cast<int32_t>((g->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return *slot;
    slot->width = static_cast<int32_t>(bitmap.width);
    slot->rows = static_cast<int32_t>(bitmap.rows);
    for (std::size_t layout = 0; layout < 2; ++layout) {
      const std::size_t bytes = (layout + 3) * static_cast<std::size_t>(slot->width);
      slot->dense_bytes[layout] = (bytes + kDenseStep - 1) / kDenseStep * kDenseStep;
      slot->cover[layout].assign(slot->dense_bytes[layout] * static_cast<std::size_t>(slot->rows), 0);
    }
    for (int32_t row = 0; row < slot->rows; ++row) {
      for (int32_t column = 0; column < slot->width; ++column) {
        const uint8_t alpha = bitmap.buffer[row * bitmap.pitch + column];
        if (alpha != 0) slot->ink.push_back({static_cast<int16_t>(column), static_cast<int16_t>(row), alpha});
        for (std::size_t layout = 0; layout < 2; ++layout) {
          const std::size_t pixel_bytes = layout + 3;
          uint8_t* at = slot->cover[layout].data() + row * slot->dense_bytes[layout] + pixel_bytes * column;
          std::fill(at, at + pixel_bytes, alpha);
        }
      }
    }
    return *slot;
  }
};

FreeTypePainter::FreeTypePainter(const std::string& font_file) : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) throw Error("FreeType cannot start");
  if (FT_New_Face(face_->library, font_file.c_str(), 0, &face_->face) != 0) {
    FT_Done_FreeType(face_->library);
    throw Error("Font " + font_file + " cannot be opened");
  }
  SetFontSize(8);
}

FreeTypePainter::FreeTypePainter(std::vector<uint8_t> font_bytes) : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) throw Error("FreeType cannot start");
  face_->font_bytes = std::move(font_bytes);
  if (FT_New_Memory_Face(face_->library, face_->font_bytes.data(), static_cast<FT_Long>(face_->font_bytes.size()), 0,
                         &face_->face) != 0) {
    FT_Done_FreeType(face_->library);
    throw Error("The font cannot be read");
  }
  SetFontSize(8);
}

FreeTypePainter::~FreeTypePainter() {
  FT_Done_Face(face_->face);
  FT_Done_FreeType(face_->library);
}

void FreeTypePainter::SetFontSize(int32_t points) {
  const int32_t pixels = std::max(PointsToPixels(points), 1);
  if (face_->current != nullptr && pixels == face_->pixels) return;
  face_->pixels = pixels;
  auto [it, added] = face_->sets.try_emplace(pixels);
  if (added) {
    face_->SizeFace();
    it->second.ascent = static_cast<int32_t>((face_->face->size->metrics.ascender + 63) >> 6);
  }
  face_->current = &it->second;
}

void FreeTypePainter::SetColour(Colour colour) {
  face_->colour = colour;
  face_->ink_stale.fill(true);
}

int32_t FreeTypePainter::FontHeight() const { return face_->pixels; }

std::optional<Rect> FreeTypePainter::DrawText(BitmapView target, int32_t x, int32_t y, std::string_view text) {
  const int32_t baseline = y + face_->current->ascent;
  // Nothing of a line can land when its whole cell lies above or below the target.
  const int32_t pixel_bytes = target.pixel_bytes();
  if (y >= target.height || baseline + face_->pixels < 0 || pixel_bytes == 0) return std::nullopt;
  const auto layout = static_cast<std::size_t>(pixel_bytes - 3);
  const uint8_t* ink_bytes = face_->InkBytes(target.format);
  const uint64_t ink_lanes = Lanes(ink_bytes);
  std::optional<Rect> changed;
  int32_t pen = x;
  for (const char c : text) {
    if (pen >= target.width) break;
    Glyph& glyph = face_->GlyphFor(static_cast<uint8_t>(c));
    const int32_t left = pen + glyph.left;
    const int32_t top = baseline - glyph.top;
    pen += glyph.advance;
    const int32_t x0 = std::max(left, 0);
    const int32_t y0 = std::max(top, 0);
    const int32_t x1 = std::min(left + glyph.width, target.width);
    const int32_t y1 = std::min(top + glyph.rows, target.height);
    if (x0 >= x1 || y0 >= y1) continue;
    const bool whole = x0 == left && y0 == top && x1 == left + glyph.width && y1 == top + glyph.rows;
    // The padding of the rows must lie inside the target's rows too.
    const std::size_t from = static_cast<std::size_t>(pixel_bytes) * static_cast<std::size_t>(left);
    const std::size_t row_end = static_cast<std::size_t>(pixel_bytes) * static_cast<std::size_t>(target.width);
    const std::size_t dense_bytes = glyph.dense_bytes[layout];
    if (whole && dense_bytes <= kDenseBytes && from + dense_bytes <= row_end) {
      BlendDenseGlyph(target.Row(top) + from, target.stride, glyph.cover[layout].data(), dense_bytes, glyph.rows,
                      ink_bytes);
    } else {
      for (const Ink& ink : glyph.ink) {
        const int32_t px = left + ink.x;
        const int32_t py = top + ink.y;
        if (px >= x0 && px < x1 && py >= y0 && py < y1) {
          Blend(target.Row(py) + std::ptrdiff_t{pixel_bytes} * px, ink_lanes, ink.alpha);
        }
      }
    }
    const Rect box{x0, y0, x1 - 1, y1 - 1};
    changed = changed ? Enclose(*changed, box) : box;
  }
  return changed;
}

}  // namespace calyx
