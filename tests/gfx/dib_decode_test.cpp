#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"
#include "gfx/picture.h"
#include "support/dib_writer.h"

namespace calyx {
namespace {

using test::DibLayout;
using test::Put16;
using test::Put32;
using test::WriteDib;

// The colour the test pictures hold at (x, y), for 24-bit pictures and through the palette.
Colour Expected(int32_t x, int32_t y) { return {uint8_t(10 * x + 1), uint8_t(20 * y + 2), uint8_t(x * y + 3)}; }
uint8_t Index(int32_t x, int32_t y) { return uint8_t((x + 2 * y) % 5); }
Colour PaletteColour(int i) { return {uint8_t(40 * i), uint8_t(255 - 30 * i), uint8_t(7 * i + 1)}; }

std::vector<uint8_t> MakeDib(const DibLayout& s) { return WriteDib(s, {Expected, Index, PaletteColour}); }

void ExpectPicture(const Image& image, const DibLayout& s) {
  ASSERT_EQ(image.width(), s.width);
  ASSERT_EQ(image.height(), s.height < 0 ? -s.height : s.height);
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.view().PixelAt(x, y), s.bits == 8 ? PaletteColour(Index(x, y)) : Expected(x, y)) << x << "," << y;
}

TEST(DecodeDib, ReadsEveryLayout) {
  const DibLayout layouts[] = {
      {.width = 1, .height = 1},  {.width = 2, .height = 3}, {.width = 3, .height = 2}, {.width = 4, .height = 2},
      {.width = 5, .height = 4},  {.width = 5, .height = -4},                       // top-down
      {.width = 5, .height = 3, .file = false},                                      // packed, as a resource
      {.width = 7, .height = 3, .header = 124},  {.width = 7, .height = 3, .header = 12},
      {.width = 6, .height = 3, .gap = 9},                                           // pixels placed by the offset
      {.width = 6, .height = 2, .colours_used = 2},                                  // 24-bit with a colour table
      {.width = 6, .height = 2, .file = false, .colours_used = 2},
      {.width = 5, .height = 3, .bits = 8},  {.width = 5, .height = -3, .bits = 8},
      {.width = 9, .height = 2, .bits = 8, .colours_used = 5}, {.width = 9, .height = 2, .bits = 8, .file = false, .colours_used = 5},
      {.width = 3, .height = 3, .bits = 8, .header = 12},
  };
  for (const DibLayout& s : layouts) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " bits " << s.bits << " file " << s.file
                                    << " header " << s.header << " colours " << s.colours_used);
    ExpectPicture(DecodeDib(MakeDib(s)), s);
  }
}

// The last row needs no padding; anything shorter than that is truncated.
TEST(DecodeDib, LastRowMayLackItsPaddingButNothingMore) {
  const DibLayout s{.width = 5, .height = 3};
  std::vector<uint8_t> b = MakeDib(s);
  b.resize(b.size() - 1);
  ExpectPicture(DecodeDib(b), s);
  b.resize(b.size() - 1);
  EXPECT_THROW(DecodeDib(b), DecodeError);
}

TEST(DecodeDib, EveryTruncationFails) {
  for (const DibLayout& s : {DibLayout{.width = 4, .height = 3}, DibLayout{.width = 4, .height = 3, .bits = 8, .colours_used = 5},
                           DibLayout{.width = 4, .height = 3, .file = false}}) {
    const std::vector<uint8_t> full = MakeDib(s);
    for (std::size_t n = 0; n < full.size(); ++n) {
      const std::vector<uint8_t> part(full.begin(), full.begin() + std::ptrdiff_t(n));
      EXPECT_THROW(DecodeDib(part), DecodeError) << n << " of " << full.size() << " bytes";
    }
  }
}

TEST(DecodeDib, MalformedHeadersFailWithTheirReason) {
  const auto with = [](DibLayout s, auto change) {
    std::vector<uint8_t> b = MakeDib(s);
    change(b);
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"compressed", with({}, [](auto& b) { Put32(b, 14 + 16, 1); }), "compression 1 is not supported"},
      {"bit fields", with({}, [](auto& b) { Put32(b, 14 + 16, 3); }), "compression 3"},
      {"32 bits", with({}, [](auto& b) { Put16(b, 14 + 14, 32); }), "32 bits per pixel"},
      {"4 bits", with({}, [](auto& b) { Put16(b, 14 + 14, 4); }), "4 bits per pixel"},
      {"header size", with({}, [](auto& b) { Put32(b, 14, 20); }), "unknown header size 20"},
      {"huge header", with({}, [](auto& b) { Put32(b, 14, 0xFFFFFFF0u); }), "unknown header size"},
      {"zero width", with({}, [](auto& b) { Put32(b, 14 + 4, 0); }), "size 0 x 2"},
      {"negative width", with({}, [](auto& b) { Put32(b, 14 + 4, uint32_t(-3)); }), "size -3 x 2"},
      {"zero height", with({}, [](auto& b) { Put32(b, 14 + 8, 0); }), "size 3 x 0"},
      {"huge width", with({}, [](auto& b) { Put32(b, 14 + 4, 0x7FFFFFFF); }), "pixel data truncated"},
      {"huge height", with({}, [](auto& b) { Put32(b, 14 + 8, 0x7FFFFFFF); }), "pixel data truncated"},
      {"most negative height", with({}, [](auto& b) { Put32(b, 14 + 8, 0x80000000u); }), "pixel data truncated"},
      {"offset past the end", with({}, [](auto& b) { Put32(b, 10, 0xFFFFFFFFu); }), "past the end"},
      {"offset into headers", with({}, [](auto& b) { Put32(b, 10, 20); }), "inside the headers"},
      {"too many colours", with({.bits = 8, .colours_used = 5}, [](auto& b) { Put32(b, 14 + 32, 257); }), "palette of 257"},
      {"palette past the end", with({.bits = 8, .file = false, .colours_used = 5}, [](auto& b) { Put32(b, 32, 200); }),
       "palette truncated"},
      {"index out of range", with({.bits = 8, .colours_used = 5}, [](auto& b) { b[b.size() - 2] = 5; }),
       "palette index 5 out of range (5 colours)"},
  };
  for (const auto& c : cases) {
    try {
      DecodeDib(c.bytes);
      ADD_FAILURE() << c.what << ": decoded";
    } catch (const DecodeError& e) {
      EXPECT_NE(std::string(e.what()).find("Bitmap image is not valid: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Damage anywhere in the headers either still decodes or fails cleanly; the sanitizers watch reads.
TEST(DecodeDib, RandomDamageNeverReadsOutOfBounds) {
  std::mt19937 random(7);
  for (const DibLayout& s : {DibLayout{.width = 5, .height = 3}, DibLayout{.width = 5, .height = -3, .bits = 8, .colours_used = 6},
                           DibLayout{.width = 4, .height = 2, .bits = 8, .file = false, .header = 12}}) {
    const std::vector<uint8_t> good = MakeDib(s);
    for (int trial = 0; trial < 3000; ++trial) {
      std::vector<uint8_t> b = good;
      for (int k = 0; k < 3; ++k) b[random() % std::min<std::size_t>(b.size(), 80)] = uint8_t(random());
      b.resize(b.size() - random() % 3);
      try {
        const Image image = DecodeDib(b);
        EXPECT_GT(image.width(), 0);
      } catch (const DecodeError&) {
      }
    }
  }
}

}  // namespace
}  // namespace calyx
