// The per-frame pixel loops. Each operation clips its rectangle once and then runs over rows with
// no per-pixel bounds checks; the blend and keyed copy work on fixed-size chunks so that the
// compiler turns their bodies into vector code.
#include "gfx/pixel_ops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "gfx/vector_clones.h"

namespace calyx {
namespace {

// A run of pixels is handled this many bytes at a time: a whole number of pixels of either format
// and of 16-byte vectors, so a per-byte pattern of the channels repeats exactly.
constexpr std::size_t kChunk = 48;
constexpr std::size_t kBlock = 16;

// Columns [x0, x1] and rows [y0, y1], both inclusive and non-empty.
struct Span2D {
  int32_t x0, y0, x1, y1;
};

// The part of an ordered rectangle that lies inside a width × height bitmap, if any.
bool ClipTo(int32_t width, int32_t height, const Rect& r, Span2D& out) {
  out = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width - 1), std::min(r.bottom, height - 1)};
  return out.x0 <= out.x1 && out.y0 <= out.y1;
}

Rect Ordered(Rect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// One channel of a blend. old + (target − old) × amount div 255 truncates toward zero: downward
// (floor) when target ≥ old and upward (ceiling) when target < old. Written over the common
// numerator S = old × (255 − amount) + target × amount, that is floor(S / 255) or
// floor((S + 254) / 255). Every step fits 16 unsigned bits, which vectorises 8 lanes wide.
struct BlendChannels {
  uint8_t target[kChunk];
  uint16_t product[kChunk];  // target × amount
  uint16_t rest;             // 255 − amount
};

inline uint8_t BlendByte(uint8_t old, uint8_t target, uint16_t product, uint16_t rest) {
  const auto s = static_cast<uint16_t>(old * rest + product + (old > target ? 254 : 0));
  return static_cast<uint8_t>(s / 255);
}

// 16 bytes from `from` into `to`, with the channel pattern starting at byte `phase` of a chunk.
inline void BlendBlock(const uint8_t* from, uint8_t* to, const BlendChannels& c, std::size_t phase) {
  const uint8_t* __restrict target = c.target + phase;
  const uint16_t* __restrict product = c.product + phase;
  uint8_t in[kBlock], out[kBlock];
  std::memcpy(in, from, kBlock);
#pragma GCC unroll 1
  for (std::size_t j = 0; j < kBlock; ++j) out[j] = BlendByte(in[j], target[j], product[j], c.rest);
  std::memcpy(to, out, kBlock);
}

// Rows narrower than a chunk (bars are 18 bytes) go in 16-byte blocks, the last one ending at
// the row's end and overlapping its neighbour: it is blended from the row's original bytes,
// read before any store, so the bytes both blocks cover get the same value twice.
// A row of pixels of `pixel_bytes` each, which the pattern's period matches.
void BlendRow(uint8_t* __restrict p, std::size_t bytes, const BlendChannels& c, std::size_t pixel_bytes) {
  if (bytes < kBlock) {
    for (std::size_t j = 0; j < bytes; ++j) p[j] = BlendByte(p[j], c.target[j], c.product[j], c.rest);
    return;
  }
  uint8_t last[kBlock];
  std::memcpy(last, p + bytes - kBlock, kBlock);
  std::size_t i = 0;
  for (; i + kChunk <= bytes; i += kChunk) {
    uint8_t* chunk = p + i;
    for (std::size_t j = 0; j < kChunk; ++j) chunk[j] = BlendByte(chunk[j], c.target[j], c.product[j], c.rest);
  }
  for (; i + kBlock <= bytes; i += kBlock) BlendBlock(p + i, p + i, c, i % kChunk);
  if (i < bytes) BlendBlock(last, p + bytes - kBlock, c, (bytes - kBlock) % pixel_bytes);
}

// Towards a grey every byte gets the same blend whatever its channel, so a row is plain 16-byte
// vectors, the last one ending at the row's end: blended from bytes read before any store, the
// bytes it shares with its neighbour get the same value twice. The fourth bytes of 32-bit pixels
// are set back to 0xFF, which a blend towards 0xFF would have left them.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint16_t __attribute__((vector_size(32)));

// Forced inline so that each processor-specific copy of BlendRect gets its own vector code.
__attribute__((always_inline)) inline Bytes16 BlendGreyBlock(Bytes16 old, uint8_t target, uint16_t product,
                                                             uint16_t rest, Bytes16 fourth) {
  const Words16 x = __builtin_convertvector(old, Words16);
  const Words16 s = x * rest + product + (reinterpret_cast<Words16>(x > target) & 254);
  // s div 255 for s up to 65534, without a division the vector units lack.
  return __builtin_convertvector((s + 1 + (s >> 8)) >> 8, Bytes16) | fourth;
}

// A row of whole pixels: every block of a 32-bit row starts at a pixel, so `fourth` (0xFF at each
// fourth byte for 32-bit pixels, else zeros) lines up with every block.
__attribute__((always_inline)) inline void BlendGreyRow(uint8_t* p, std::size_t bytes, uint8_t target,
                                                        uint16_t product, uint16_t rest, Bytes16 fourth) {
  if (bytes < kBlock) {
    for (std::size_t j = 0; j < bytes; ++j) p[j] = BlendByte(p[j], target, product, rest) | fourth[j];
    return;
  }
  Bytes16 last;
  std::memcpy(&last, p + bytes - kBlock, kBlock);
  std::size_t i = 0;
  for (; i + kBlock <= bytes; i += kBlock) {
    Bytes16 block;
    std::memcpy(&block, p + i, kBlock);
    block = BlendGreyBlock(block, target, product, rest, fourth);
    std::memcpy(p + i, &block, kBlock);
  }
  if (i < bytes) {
    last = BlendGreyBlock(last, target, product, rest, fourth);
    std::memcpy(p + bytes - kBlock, &last, kBlock);
  }
}

// What a keyed copy compares against, laid out per byte of a chunk: shifted[o + 2][j] is the key
// byte found at position j + o for o = −2 … 2; is_b[j] and is_r[j] are 0xFF where byte j is blue, red.
struct KeyPattern {
  uint8_t shifted[5][kChunk];
  uint8_t is_b[kChunk], is_r[kChunk];
};

// A byte is kept when all three bytes of its pixel equal the key. The other two bytes of a pixel
// lie at offsets fixed by the byte's channel (blue +1 +2, green −1 +1, red −2 −1), so the test is
// five comparisons of the source read at shifted positions, masked per channel: plain byte
// vectors, no shuffles. It reads up to two bytes either side of the chunk.
inline void KeyedChunk(const uint8_t* __restrict s, uint8_t* __restrict d, const KeyPattern& k) {
  uint8_t keep[kChunk];
  for (std::size_t j = 0; j < kChunk; ++j) {
    const auto eq = [&](std::ptrdiff_t o) -> uint8_t { return s[std::ptrdiff_t(j) + o] == k.shifted[o + 2][j] ? 0xFF : 0; };
    const auto not_b = static_cast<uint8_t>(~k.is_b[j]), not_r = static_cast<uint8_t>(~k.is_r[j]);
    keep[j] = static_cast<uint8_t>(eq(0) & (eq(1) | k.is_r[j]) & (eq(2) | not_b) & (eq(-1) | k.is_b[j]) & (eq(-2) | not_r));
  }
  for (std::size_t j = 0; j < kChunk; ++j) d[j] = static_cast<uint8_t>((d[j] & keep[j]) | (s[j] & static_cast<uint8_t>(~keep[j])));
}

void KeyedPixels(const uint8_t* s, uint8_t* d, std::size_t from, std::size_t to, const uint8_t* key) {
  for (std::size_t i = from; i < to; i += 3) {
    if (s[i] != key[0] || s[i + 1] != key[1] || s[i + 2] != key[2]) {
      d[i] = s[i];
      d[i + 1] = s[i + 1];
      d[i + 2] = s[i + 2];
    }
  }
}

// Pixels of the source that differ from the key in any channel replace the destination's. The
// first pixel and the last ones go one by one, so the chunks' reads stay inside the row.
void KeyedRow(const uint8_t* __restrict s, uint8_t* __restrict d, std::size_t pixels, const KeyPattern& k) {
  const std::size_t bytes = 3 * pixels;
  const uint8_t* key = k.shifted[2];
  std::size_t i = std::min<std::size_t>(3, bytes);
  KeyedPixels(s, d, 0, i, key);
  for (; i + kChunk + 2 <= bytes; i += kChunk) KeyedChunk(s + i, d + i, k);
  KeyedPixels(s, d, i, bytes, key);
}

#if CALYX_HAS_VECTOR_CLONES
// Asked once, as the program starts, so that no call pays for the question.
const bool kAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

// Inlined into each processor's copy of BlendRect, so that its row loops are compiled for it.
__attribute__((always_inline)) inline void BlendRectOnce(BitmapView bitmap, Rect rect, Colour colour, uint8_t amount) {
  Span2D c;
  if (!ClipTo(bitmap.width, bitmap.height, Ordered(rect), c)) return;
  const auto pixel_bytes = static_cast<std::size_t>(bitmap.pixel_bytes());
  const std::size_t bytes = pixel_bytes * static_cast<std::size_t>(c.x1 - c.x0 + 1);
  const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(pixel_bytes) * c.x0;
  if (colour.r == colour.g && colour.g == colour.b) {
    const auto rest = static_cast<uint16_t>(255 - amount);
    const auto product = static_cast<uint16_t>(colour.r * amount);
    const Bytes16 fourth = pixel_bytes == 4 ? Bytes16{0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF}
                                            : Bytes16{};
    for (int32_t y = c.y0; y <= c.y1; ++y) BlendGreyRow(bitmap.Row(y) + from, bytes, colour.r, product, rest, fourth);
    return;
  }
  BlendChannels channels;
  channels.rest = static_cast<uint16_t>(255 - amount);
  // The fourth byte blends from 0xFF towards 0xFF, which leaves it 0xFF.
  const std::array<uint8_t, 4> target = ColourBytes(bitmap.format, colour);
  for (std::size_t j = 0; j < kChunk; j += pixel_bytes) {
    for (std::size_t k = 0; k < pixel_bytes; ++k) {
      channels.target[j + k] = target[k];
      channels.product[j + k] = static_cast<uint16_t>(target[k] * amount);
    }
  }
  for (int32_t y = c.y0; y <= c.y1; ++y) BlendRow(bitmap.Row(y) + from, bytes, channels, pixel_bytes);
}

// Pixels between formats whose channels lie in different orders, one at a time: pictures are
// converted once, as a scene is set up, not every frame.
void ReorderRow(uint8_t* to, PixelFormat to_format, const uint8_t* from, PixelFormat from_format, std::size_t pixels) {
  const auto from_bytes = static_cast<std::size_t>(PixelBytes(from_format));
  const auto to_bytes = static_cast<std::size_t>(PixelBytes(to_format));
  const int32_t from_red = RedOffset(from_format);
  const int32_t to_red = RedOffset(to_format);
  for (std::size_t i = 0; i < pixels; ++i, from += from_bytes, to += to_bytes) {
    const uint8_t red = from[from_red], green = from[1], blue = from[2 - from_red];
    to[to_red] = red;
    to[1] = green;
    to[2 - to_red] = blue;
    if (to_bytes == 4) to[3] = 0xFF;
  }
}

#if CALYX_PICKS_AVX2
CALYX_AVX2_COPY void BlendRectAvx2(BitmapView bitmap, Rect rect, Colour colour, uint8_t amount) {
  BlendRectOnce(bitmap, rect, colour, amount);
}
#endif

}  // namespace

CALYX_VECTOR_CLONES void BlendRect(BitmapView bitmap, Rect rect, Colour colour, uint8_t amount) {
  if (bitmap.pixel_bytes() == 0 || amount == 0) return;
#if CALYX_PICKS_AVX2
  if (kAvx2) {
    BlendRectAvx2(bitmap, rect, colour, amount);
    return;
  }
#endif
  BlendRectOnce(bitmap, rect, colour, amount);
}

void KeyedCopy(BitmapView source, BitmapView destination, Rect rect, int32_t dx, int32_t dy, Colour key) {
  if (source.pixel_bytes() == 0 || source.format != destination.format) return;
  if (rect.right < rect.left || rect.bottom < rect.top) return;
  // Source columns whose target column dx + x − left lies in the destination, worked out in
  // 64 bits so that far-off offsets cannot wrap; the source rectangle is kept inside the source.
  const int64_t shift_x = static_cast<int64_t>(dx) - rect.left;
  const int64_t shift_y = static_cast<int64_t>(dy) - rect.top;
  const int64_t x0 = std::max<int64_t>({rect.left, 0, -shift_x});
  const int64_t x1 = std::min<int64_t>({rect.right, source.width - 1, destination.width - 1 - shift_x});
  const int64_t y0 = std::max<int64_t>({rect.top, 0, -shift_y});
  const int64_t y1 = std::min<int64_t>({rect.bottom, source.height - 1, destination.height - 1 - shift_y});
  if (x0 > x1 || y0 > y1) return;
  const auto pixels = static_cast<std::size_t>(x1 - x0 + 1);
  if (source.pixel_bytes() == 4) {
    // Whole words: the fourth byte is 0xFF on both sides.
    uint32_t key_word;
    std::memcpy(&key_word, ColourBytes(source.format, key).data(), 4);
    for (int64_t y = y0; y <= y1; ++y) {
      const uint8_t* s = source.Row(static_cast<int32_t>(y)) + 4 * x0;
      uint8_t* d = destination.Row(static_cast<int32_t>(y + shift_y)) + 4 * (x0 + shift_x);
      for (std::size_t i = 0; i < pixels; ++i) {
        uint32_t word;
        std::memcpy(&word, s + 4 * i, 4);
        if (word != key_word) std::memcpy(d + 4 * i, &word, 4);
      }
    }
    return;
  }
  KeyPattern pattern;
  const uint8_t key_bytes[3] = {key.b, key.g, key.r};
  for (std::size_t j = 0; j < kChunk; ++j) {
    for (std::size_t o = 0; o < 5; ++o) pattern.shifted[o][j] = key_bytes[(j + o + 1) % 3];  // (j + o − 2) mod 3
    pattern.is_b[j] = j % 3 == 0 ? 0xFF : 0;
    pattern.is_r[j] = j % 3 == 2 ? 0xFF : 0;
  }
  for (int64_t y = y0; y <= y1; ++y) {
    const uint8_t* s = source.Row(static_cast<int32_t>(y)) + 3 * x0;
    uint8_t* d = destination.Row(static_cast<int32_t>(y + shift_y)) + 3 * (x0 + shift_x);
    KeyedRow(s, d, pixels, pattern);
  }
}

void FillRect(BitmapView bitmap, Rect rect, Colour colour) {
  const int32_t pixel_bytes = bitmap.pixel_bytes();
  if (pixel_bytes == 0) return;
  Span2D c;
  if (!ClipTo(bitmap.width, bitmap.height, Ordered(rect), c)) return;
  const std::size_t pixels = static_cast<std::size_t>(c.x1 - c.x0) + 1;
  const std::array<uint8_t, 4> bytes = ColourBytes(bitmap.format, colour);
  for (int32_t y = c.y0; y <= c.y1; ++y) {
    uint8_t* p = bitmap.Row(y) + std::ptrdiff_t{pixel_bytes} * c.x0;
    for (std::size_t x = 0; x < pixels; ++x, p += pixel_bytes) {
      std::memcpy(p, bytes.data(), static_cast<std::size_t>(pixel_bytes));
    }
  }
}

void Draw(BitmapView source, BitmapView destination, int32_t x, int32_t y) {
  const int32_t from_bytes = source.pixel_bytes();
  const int32_t to_bytes = destination.pixel_bytes();
  if (from_bytes == 0 || to_bytes == 0) return;
  const int64_t x0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t y0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t x1 = std::min<int64_t>(source.width, static_cast<int64_t>(destination.width) - x);
  const int64_t y1 = std::min<int64_t>(source.height, static_cast<int64_t>(destination.height) - y);
  if (x0 >= x1 || y0 >= y1) return;
  const auto pixels = static_cast<std::size_t>(x1 - x0);
  for (int64_t sy = y0; sy < y1; ++sy) {
    uint8_t* to = destination.Row(static_cast<int32_t>(sy + y)) + to_bytes * (x0 + x);
    const uint8_t* from = source.Row(static_cast<int32_t>(sy)) + from_bytes * x0;
    if (source.format == destination.format) {
      std::memmove(to, from, pixels * static_cast<std::size_t>(from_bytes));
    } else if (source.format == PixelFormat::Bgr24 && destination.format == PixelFormat::Bgrx32) {
      WidenRow(to, from, pixels, kOpaqueFill);
    } else if (source.format == PixelFormat::Bgrx32 && destination.format == PixelFormat::Bgr24) {
      NarrowRow(to, from, pixels);
    } else {
      ReorderRow(to, destination.format, from, source.format, pixels);
    }
  }
}

namespace {

// Four pixels from three unaligned words at a time, the rest one by one. As little-endian words,
// each 12 bytes hold B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3.
void WidenWords(uint8_t* __restrict to, const uint8_t* __restrict from, std::size_t pixels, uint32_t fill) {
  const auto store = [to](std::size_t i, uint32_t pixel) { std::memcpy(to + 4 * i, &pixel, 4); };
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= pixels; i += 4, from += 12) {
      uint32_t w0, w1, w2;
      std::memcpy(&w0, from, 4);
      std::memcpy(&w1, from + 4, 4);
      std::memcpy(&w2, from + 8, 4);
      store(i, (w0 & 0xFFFFFF) | fill);
      store(i + 1, ((w0 >> 24 | w1 << 8) & 0xFFFFFF) | fill);
      store(i + 2, ((w1 >> 16 | w2 << 16) & 0xFFFFFF) | fill);
      store(i + 3, w2 >> 8 | fill);
    }
  }
  for (; i < pixels; ++i, from += 3) {
    store(i, from[0] | from[1] << 8 | static_cast<uint32_t>(from[2]) << 16 | fill);
  }
}

#if CALYX_HAS_VECTOR_CLONES
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words4 = uint32_t __attribute__((vector_size(16)));

// Sixteen pixels from three 16-byte loads, each four of them put in place by one byte shuffle and
// stored at once; the compiler turns the words' loop above into a store per pixel.
__attribute__((target("avx2"))) void WidenShuffled(uint8_t* __restrict to, const uint8_t* __restrict from,
                                                   std::size_t pixels, uint32_t fill) {
  const Words4 low = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  const Words4 high = {fill, fill, fill, fill};
  std::size_t i = 0;
  for (; i + 16 <= pixels; i += 16, from += 48) {
    Bytes16 a, b, c;
    std::memcpy(&a, from, 16);
    std::memcpy(&b, from + 16, 16);
    std::memcpy(&c, from + 32, 16);
    const Words4 words[4] = {
        reinterpret_cast<Words4>(__builtin_shuffle(a, Bytes16{0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0})),
        reinterpret_cast<Words4>(
            __builtin_shuffle(a, b, Bytes16{12, 13, 14, 0, 15, 16, 17, 0, 18, 19, 20, 0, 21, 22, 23, 0})),
        reinterpret_cast<Words4>(
            __builtin_shuffle(b, c, Bytes16{8, 9, 10, 0, 11, 12, 13, 0, 14, 15, 16, 0, 17, 18, 19, 0})),
        reinterpret_cast<Words4>(__builtin_shuffle(c, Bytes16{4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0})),
    };
    for (int k = 0; k < 4; ++k) {
      const Words4 pixel = (words[k] & low) | high;
      std::memcpy(to + 4 * (i + 4 * k), &pixel, 16);
    }
  }
  WidenWords(to + 4 * i, from, pixels - i, fill);
}
#endif

}  // namespace

void NarrowRow(uint8_t* to, const uint8_t* from, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i) std::memcpy(to + 3 * i, from + 4 * i, 3);
}

void WidenRow(uint8_t* to, const uint8_t* from, std::size_t pixels, uint32_t fill) {
#if CALYX_HAS_VECTOR_CLONES
  if (kAvx2) {
    WidenShuffled(to, from, pixels, fill);
    return;
  }
#endif
  WidenWords(to, from, pixels, fill);
}

}  // namespace calyx
