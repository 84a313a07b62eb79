#include "gfx/pixel_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "base/interpolate.h"
#include "canvas.h"

namespace calyx {
namespace {

using test::Canvas;
using test::SameBytes;

// The operations written the slow way, pixel by pixel with a bounds check each, as a model. The
// loops skip only what lies far outside, so that rectangles of extreme coordinates stay quick.
int64_t From(int64_t v) { return std::max<int64_t>(v, -3); }
int64_t To(int64_t v, int64_t size) { return std::min<int64_t>(v, size + 3); }

void ModelBlend(Canvas& c, BitmapView v, Rect r, Colour colour, uint8_t amount) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  for (int64_t y = From(r.top); y <= To(r.bottom, v.height); ++y) {
    for (int64_t x = From(r.left); x <= To(r.right, v.width); ++x) {
      if (x < 0 || y < 0 || x >= v.width || y >= v.height) continue;
      const Colour old = c.At(static_cast<int32_t>(x), static_cast<int32_t>(y));
      const auto step = [&](uint8_t o, uint8_t t) { return static_cast<uint8_t>(o + (t - o) * amount / 255); };
      c.Set(static_cast<int32_t>(x), static_cast<int32_t>(y),
            {step(old.r, colour.r), step(old.g, colour.g), step(old.b, colour.b)});
    }
  }
}

void ModelKeyedCopy(Canvas& src, Canvas& dst, Rect r, int32_t dx, int32_t dy, Colour key) {
  const BitmapView s = src.view(), d = dst.view();
  for (int64_t y = From(r.top); y <= To(r.bottom, s.height); ++y) {
    for (int64_t x = From(r.left); x <= To(r.right, s.width); ++x) {
      const int64_t tx = dx + x - r.left, ty = dy + y - r.top;
      if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
      if (tx < 0 || ty < 0 || tx >= d.width || ty >= d.height) continue;
      const Colour p = src.At(static_cast<int32_t>(x), static_cast<int32_t>(y));
      if (p != key) dst.Set(static_cast<int32_t>(tx), static_cast<int32_t>(ty), p);
    }
  }
}

// Every old value, target and amount, towards a grey and towards a colour (the two take different
// paths): the blend of a channel is exactly Interpolate(old, target, amount, 255).
TEST(BlendRect, EveryChannelValueTargetAndAmount) {
  Canvas row(256, 1);
  for (int amount = 0; amount < 256; ++amount) {
    for (int target = 0; target < 256; ++target) {
      const Colour colours[] = {{uint8_t(target), uint8_t(target), uint8_t(target)},
                                {uint8_t(target), uint8_t(255 - target), uint8_t(target ^ 0x33)}};
      for (const Colour& colour : colours) {
        for (int x = 0; x < 256; ++x) row.Set(x, 0, {uint8_t(x), uint8_t(255 - x), uint8_t(x ^ 0x5A)});
        BlendRect(row.view(), {0, 0, 255, 0}, colour, uint8_t(amount));
        for (int x = 0; x < 256; ++x) {
          const Colour p = row.At(x, 0);
          const Colour expected{uint8_t(Interpolate(x, colour.r, uint16_t(amount), 255)),
                                uint8_t(Interpolate(255 - x, colour.g, uint16_t(amount), 255)),
                                uint8_t(Interpolate(x ^ 0x5A, colour.b, uint16_t(amount), 255))};
          if (p != expected) {
            FAIL() << "old " << x << " target " << int{colour.r} << "," << int{colour.g} << "," << int{colour.b}
                   << " amount " << amount << ": got " << int{p.r} << "," << int{p.g} << "," << int{p.b};
          }
        }
      }
    }
  }
}

TEST(BlendRect, WorkedValues) {
  Canvas c(4, 4);
  c.Fill({200, 200, 200});
  BlendRect(c.view(), {0, 0, 3, 3}, {0, 0, 0}, 50);
  EXPECT_EQ(c.At(2, 2), (Colour{161, 161, 161}));

  Canvas full(9, 5, 3);
  BlendRect(full.view(), {0, 0, 8, 4}, {12, 34, 56}, 255);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(full.At(x, y), (Colour{12, 34, 56}));

  Canvas untouched(9, 5, 3), reference(9, 5, 3);
  BlendRect(untouched.view(), {0, 0, 8, 4}, {12, 34, 56}, 0);
  EXPECT_TRUE(SameBytes(untouched, reference));
}

// Rectangles inside, across every edge and corner, beyond the bitmap, reversed, and of extreme
// coordinates, on a bitmap wide enough that rows take both the chunked and the tail path, towards a
// colour and a grey.
TEST(BlendRect, ClipsPixelByPixelAndAcceptsCornersInAnyOrder) {
  constexpr int32_t W = 37, H = 11;
  const Rect rects[] = {
      {5, 8, 10, 10},   {10, 10, 5, 8},   {10, 8, 5, 10},        // corner orders
      {30, 2, W + 5, 4}, {-6, 3, 4, 5},    {3, -4, 8, 2},  {3, 8, 9, H + 3},  // across each edge
      {-3, -3, W + 3, H + 3},                                    // all around
      {W, 0, W + 10, H}, {-10, 0, -1, H}, {0, H, W, H + 5},     // wholly outside
      {0, 0, 0, 0},     {W - 1, H - 1, W - 1, H - 1},            // single corner pixels
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MAX, 2, INT32_MIN, 2},
      {0, 5, W - 1, 5}, {1, 0, 32, H - 1},                       // a 48-byte chunk plus tail
  };
  for (const Colour colour : {Colour{250, 3, 128}, Colour{90, 90, 90}}) {
    for (const Rect& r : rects) {
      Canvas actual(W, H, 7), expected(W, H, 7);
      BlendRect(actual.view(), r, colour, 77);
      ModelBlend(expected, expected.view(), r, colour, 77);
      EXPECT_TRUE(SameBytes(actual, expected))
          << int{colour.r} << ": " << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    }
  }
}

TEST(BlendRect, CornerOrderCoversTheSameSixByThirteenPixels) {
  Canvas a(20, 30), b(20, 30), before(20, 30);
  BlendRect(a.view(), {10, 20, 5, 8}, {0, 0, 0}, 255);
  BlendRect(b.view(), {5, 8, 10, 20}, {0, 0, 0}, 255);
  EXPECT_TRUE(SameBytes(a, b));
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x) changed += a.At(x, y) != before.At(x, y);
  EXPECT_EQ(changed, 6 * 13);
}

TEST(KeyedCopy, ClipsToTheDestinationAtEveryEdge) {
  constexpr int32_t SW = 23, SH = 6, DW = 31, DH = 9;
  const struct {
    Rect r;
    int32_t dx, dy;
  } cases[] = {
      {{0, 0, SW - 1, SH - 1}, 3, 2},   {{0, 0, SW - 1, SH - 1}, -5, 1},  {{0, 0, SW - 1, SH - 1}, 2, -4},
      {{0, 0, SW - 1, SH - 1}, 20, 6},  {{0, 0, SW - 1, SH - 1}, -7, -3}, {{0, 0, SW - 1, SH - 1}, DW, 0},
      {{0, 0, SW - 1, SH - 1}, 0, DH},  {{0, 0, SW - 1, SH - 1}, -SW, 0}, {{2, 1, 19, 4}, 9, 3},
      {{2, 1, 19, 4}, -2, 0},           {{5, 5, 4, 5}, 0, 0},             {{5, 5, 5, 4}, 0, 0},  // reversed: nothing
      {{0, 0, SW - 1, SH - 1}, INT32_MAX, INT32_MIN}, {{-4, -2, SW + 3, SH + 1}, 0, 0},  // beyond the source
      {{0, 0, SW - 1, SH - 1}, INT32_MIN, 0},
  };
  for (const auto& c : cases) {
    Canvas src(SW, SH, 11), actual(DW, DH, 5), expected(DW, DH, 5);
    const Colour key{9, 8, 7};
    for (int x = 0; x < SW; x += 3) src.Set(x, x % SH, key);
    KeyedCopy(src.view(), actual.view(), c.r, c.dx, c.dy, key);
    ModelKeyedCopy(src, expected, c.r, c.dx, c.dy, key);
    EXPECT_TRUE(SameBytes(actual, expected)) << c.r.left << "," << c.r.top << " - " << c.r.right << ","
                                             << c.r.bottom << " at " << c.dx << "," << c.dy;
  }
}

// A pixel is left out only when all three channels equal the key; one channel's difference copies it.
TEST(KeyedCopy, ComparesTheKeyExactly) {
  const Colour key{23, 119, 185};
  const Colour near[] = {{24, 119, 185}, {23, 118, 185}, {23, 119, 184}, {185, 119, 23}};
  Canvas src(40, 3), dst(40, 3), before(40, 3);
  src.Fill(key);
  KeyedCopy(src.view(), dst.view(), {0, 0, 39, 2}, 0, 0, key);
  EXPECT_TRUE(SameBytes(dst, before)) << "an all-key source changes nothing";

  // Both in the vector chunk (x < 16) and in the tail (x ≥ 32).
  for (int i = 0; i < 4; ++i) {
    src.Set(3 * i + 1, 1, near[i]);
    src.Set(33 + i, 2, near[i]);
  }
  KeyedCopy(src.view(), dst.view(), {0, 0, 39, 2}, 0, 0, key);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool copied = src.At(x, y) != key;
      EXPECT_EQ(dst.At(x, y), copied ? src.At(x, y) : before.At(x, y)) << x << "," << y;
    }
  }
}

TEST(FillRectAndDraw, ClipToTheBitmap) {
  constexpr int32_t W = 19, H = 7;
  const Rect rects[] = {{2, 1, 5, 6}, {5, 6, 2, 1}, {-3, 2, 4, 3}, {15, -2, W + 4, 2}, {0, 0, W - 1, H - 1},
                        {W, 0, W + 2, 3}, {INT32_MIN, 3, INT32_MAX, 3}};
  for (const Rect& r : rects) {
    Canvas actual(W, H), expected(W, H);
    FillRect(actual.view(), r, {1, 2, 3});
    const Rect o{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom)};
    for (int64_t y = std::max(o.top, 0); y <= std::min(o.bottom, H - 1); ++y)
      for (int64_t x = std::max(o.left, 0); x <= std::min(o.right, W - 1); ++x)
        expected.Set(int32_t(x), int32_t(y), {1, 2, 3});
    EXPECT_TRUE(SameBytes(actual, expected)) << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
  }

  const struct {
    int32_t x, y;
  } positions[] = {{0, 0}, {3, 2}, {-4, 1}, {2, -3}, {10, 5}, {-6, -2}, {W, 0}, {0, -H}, {INT32_MAX, INT32_MIN}};
  for (const auto& p : positions) {
    Canvas src(9, 4, 21), actual(W, H), expected(W, H);
    Draw(src.view(), actual.view(), p.x, p.y);
    for (int64_t y = 0; y < 4; ++y)
      for (int64_t x = 0; x < 9; ++x) {
        const int64_t tx = p.x + x, ty = p.y + y;
        if (tx >= 0 && ty >= 0 && tx < W && ty < H) expected.Set(int32_t(tx), int32_t(ty), src.At(int32_t(x), int32_t(y)));
      }
    EXPECT_TRUE(SameBytes(actual, expected)) << p.x << "," << p.y;
  }
}

// Every row length up to a few blocks of four, from every byte offset, with and without alpha;
// nothing written past the row.
TEST(WidenRow, EachPixelsChannelsInPlaceAndFillAbove) {
  std::vector<uint8_t> from(3 * 40 + 4);
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<uint8_t>(i * 37 + 11);
  for (const uint32_t fill : {0u, 0xFF000000u}) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      for (std::size_t pixels = 0; pixels <= 37; ++pixels) {
        std::vector<uint32_t> to(pixels + 1, 0x12345678u);
        WidenRow(reinterpret_cast<uint8_t*>(to.data()), from.data() + offset, pixels, fill);
        for (std::size_t i = 0; i < pixels; ++i) {
          const uint8_t* p = from.data() + offset + 3 * i;
          const uint32_t expected = fill | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
          ASSERT_EQ(to[i], expected) << pixels << " pixels from " << offset << ", pixel " << i;
        }
        ASSERT_EQ(to[pixels], 0x12345678u) << pixels << " pixels from " << offset;
      }
    }
  }
}

// A 32-bit copy of a canvas, each row followed by bytes that no operation may write.
struct WideCanvas {
  static constexpr std::ptrdiff_t kPadding = 6;
  WideCanvas(Canvas& narrow, PixelFormat pixel_format)
      : format(pixel_format), width(narrow.view().width), height(narrow.view().height), stride(4 * width + kPadding),
        bytes(static_cast<std::size_t>(stride * height), Canvas::kSentinel) {
    Draw(narrow.view(), view(), 0, 0);
  }
  BitmapView view() { return {bytes.data(), width, height, stride, format}; }
  // The pixels as a 24-bit canvas would hold them; false when a pixel lost its fourth byte or a
  // padding byte changed.
  bool Matches(Canvas& narrow) {
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = bytes.data() + y * stride;
      for (std::ptrdiff_t i = 4 * width; i < stride; ++i) {
        if (row[i] != Canvas::kSentinel) return false;
      }
      for (int32_t x = 0; x < width; ++x) {
        if (row[4 * x + 3] != 0xFF || view().PixelAt(x, y) != narrow.At(x, y)) return false;
      }
    }
    return true;
  }
  PixelFormat format;
  int32_t width, height;
  std::ptrdiff_t stride;
  std::vector<uint8_t> bytes;
};

// Each operation on 32-bit pixels, blue first or red first, gives the colours it gives on 24-bit
// ones, and keeps every pixel's fourth byte; rows of every length up to a few chunks, from every
// column.
TEST(PixelOps, ThirtyTwoBitPixelsGetTheSameColours) {
  constexpr int32_t W = 41, H = 5;
  const Colour key{7, 8, 9};
  for (const PixelFormat format : {PixelFormat::Bgrx32, PixelFormat::Rgbx32}) {
    SCOPED_TRACE(::testing::Message() << "format " << static_cast<int>(format));
    for (int32_t left = -2; left < 6; ++left) {
      for (int32_t right = left; right < W + 2; ++right) {
        const Rect r{left, 1, right, 3};
        SCOPED_TRACE(::testing::Message() << "columns " << left << " to " << right);
        Canvas narrow(W, H, 3 + static_cast<uint32_t>(right));
        for (int32_t x = 0; x < W; x += 3) narrow.Set(x, 2, key);
        Canvas source = narrow;
        WideCanvas wide(narrow, format), wide_source(source, format);
        BlendRect(narrow.view(), r, {40, 200, 90}, 77);
        BlendRect(wide.view(), r, {40, 200, 90}, 77);
        ASSERT_TRUE(wide.Matches(narrow)) << "colour blend";
        BlendRect(narrow.view(), r, {128, 128, 128}, 200);
        BlendRect(wide.view(), r, {128, 128, 128}, 200);
        ASSERT_TRUE(wide.Matches(narrow)) << "grey blend";
        KeyedCopy(source.view(), narrow.view(), r, right - left, 0, key);
        KeyedCopy(wide_source.view(), wide.view(), r, right - left, 0, key);
        ASSERT_TRUE(wide.Matches(narrow)) << "keyed copy";
        FillRect(narrow.view(), {left, 0, right, 0}, {1, 2, 3});
        FillRect(wide.view(), {left, 0, right, 0}, {1, 2, 3});
        ASSERT_TRUE(wide.Matches(narrow)) << "fill";
        Draw(source.view(), narrow.view(), left, 4 - right % 3);
        Draw(wide_source.view(), wide.view(), left, 4 - right % 3);
        ASSERT_TRUE(wide.Matches(narrow)) << "copy";
      }
    }
    // Across the formats, both ways.
    Canvas narrow(W, H, 9), target(W, H, 10);
    WideCanvas wide(target, format);
    Draw(narrow.view(), wide.view(), 3, -1);
    Draw(narrow.view(), target.view(), 3, -1);
    EXPECT_TRUE(wide.Matches(target));
    Canvas back(W, H, 11), expected(W, H, 11);
    Draw(wide.view(), back.view(), -2, 1);
    Draw(target.view(), expected.view(), -2, 1);
    EXPECT_TRUE(SameBytes(back, expected));
  }
}

// Between the two 32-bit orders a copy swaps red and blue and keeps the fourth byte, and a copy
// back gives the bytes it started from.
TEST(PixelOps, CopiesBetweenThirtyTwoBitOrdersKeepTheColours) {
  Canvas narrow(23, 3, 5), blank(23, 3, 6);
  WideCanvas blue_first(narrow, PixelFormat::Bgrx32), red_first(narrow, PixelFormat::Rgbx32);
  WideCanvas swapped(blank, PixelFormat::Rgbx32), back(blank, PixelFormat::Bgrx32);
  EXPECT_EQ(red_first.bytes[0], narrow.At(0, 0).r);
  EXPECT_EQ(blue_first.bytes[0], narrow.At(0, 0).b);
  Draw(blue_first.view(), swapped.view(), 0, 0);
  EXPECT_EQ(swapped.bytes, red_first.bytes);
  Draw(swapped.view(), back.view(), 0, 0);
  EXPECT_EQ(back.bytes, blue_first.bytes);
}

// Bitmaps of another pixel format are left alone by every operation, silently.
TEST(PixelOps, RefuseOtherPixelFormats) {
  for (const PixelFormat format : {PixelFormat::Indexed8, PixelFormat::Other}) {
    Canvas a(8, 8, 1), b(8, 8, 2), before(8, 8, 1), b_before(8, 8, 2);
    BlendRect(a.view(format), {0, 0, 7, 7}, {}, 200);
    FillRect(a.view(format), {0, 0, 7, 7}, {});
    EXPECT_TRUE(SameBytes(a, before));
    KeyedCopy(b.view(), a.view(format), {0, 0, 7, 7}, 0, 0, {});
    Draw(b.view(), a.view(format), 0, 0);
    EXPECT_TRUE(SameBytes(a, before));
    KeyedCopy(a.view(format), b.view(), {0, 0, 7, 7}, 0, 0, {});
    Draw(a.view(format), b.view(), 0, 0);
    EXPECT_TRUE(SameBytes(b, b_before));
  }
}

}  // namespace
}  // namespace calyx
