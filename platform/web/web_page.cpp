// The page's side of the saver: canvas pixels from the scene's 24-bit frames, the clock, the
// preview and setup pictures.
#include "web_page.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <algorithm>
#include <utility>

#include "base/box_join.h"
#include "gfx/picture.h"
#include "host/main_form.h"
#include "resources/embedded_catalogue.h"

namespace calyx::web {
namespace {

// Blue, green, red rows into red, green, blue, opaque: four pixels a shuffle of one 16-byte load,
// then one by one. room (at least pixels) is how many pixels the row holds from `from` on: the
// vectors may run past the last pixel asked for into the rest of the row, whose pixels they convert
// as they are, while the load stays inside it.
void ToCanvasRow(const uint8_t* __restrict from, uint8_t* __restrict to, int32_t pixels, int32_t room) {
  int32_t i = 0;
#ifdef __wasm_simd128__
  const v128_t order = wasm_i8x16_make(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
  for (; i < pixels && i + 6 <= room; i += 4) {
    const v128_t bgr = wasm_v128_load(from + 3 * i);
    wasm_v128_store(to + 4 * i, wasm_v128_or(wasm_i8x16_swizzle(bgr, order), opaque));
  }
#else
  (void)room;
#endif
  for (; i < pixels; ++i) {
    to[4 * i] = from[3 * i + 2];
    to[4 * i + 1] = from[3 * i + 1];
    to[4 * i + 2] = from[3 * i];
    to[4 * i + 3] = 255;
  }
}

// A putImageData costs about what 25,000 more pixels of it do (Chromium, 1920 x 1080): the many
// small boxes of a frame go in a few puts.
constexpr int64_t kJoinPixels = 16384;

void Widen(BitmapView from, RgbaPicture& to) {
  to.Resize(from.width, from.height);
  for (int32_t y = 0; y < from.height; ++y) {
    ToCanvasRow(from.Row(y), to.pixels.data() + 4 * static_cast<std::size_t>(y) * from.width, from.width, from.width);
  }
}

}  // namespace

Size SceneSizeOn(int32_t width, int32_t height) {
  const int64_t w = width;
  const int64_t h = height;
  if (w * 3 < h * 4) return {width, static_cast<int32_t>(std::max<int64_t>(1, w * 3 / 4))};
  if (w * 9 > h * 21) return {static_cast<int32_t>(std::max<int64_t>(1, h * 21 / 9)), height};
  return {width, height};
}

void RgbaPicture::Resize(int32_t w, int32_t h) {
  width = w;
  height = h;
  pixels.resize(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
}

WebPage::WebPage(std::vector<uint8_t> fontBytes, std::string programPath)
    : painter_(std::move(fontBytes)), saver_(EmbeddedCatalogue(), painter_, std::move(programPath)) {}

void WebPage::Start(int32_t width, int32_t height) {
  saver_.Start(width, height);
  canvas_.Resize(width, height);
  changed_.clear();
}

bool WebPage::Tick() {
  changed_.clear();
  if (!saver_.FrameTick()) return false;
  const BitmapView frame = saver_.Frame();
  const Rect whole = RectOf({0, 0, frame.width, frame.height});
  std::vector<Box> converted;
  for (const Rect& r : saver_.ChangedRects()) {
    // Clipped once here, so that the copies below run unchecked.
    const Rect inside = Intersect(r, whole);
    if (inside.left > inside.right || inside.top > inside.bottom) continue;
    converted.push_back(BoxOf(inside));
    ConvertBox(converted.back());
  }
  // The canvas picture is whole between frames, so a joined box puts only current pixels.
  changed_ = JoinBoxes(converted, kJoinPixels);
  return true;
}

void WebPage::StartClock(uint32_t now) {
  schedule_.Start(now);
  schedule_.StartFrames(now, saver_.TimerIntervalMs());
}

WebPage::Ticked WebPage::Clock(uint32_t now) {
  const DueTicks due = schedule_.TakeDue(now);
  Ticked ticked;
  if (due.reset && !saver_.ResetTick()) ticked.ended = true;
  if (due.frame && !ticked.ended) {
    ticked.frame = Tick();
    ticked.ended = !ticked.frame;
  }
  return ticked;
}

void WebPage::ConvertBox(const Box& box) {
  const BitmapView frame = saver_.Frame();
  for (int32_t y = box.top; y < box.bottom(); ++y) {
    ToCanvasRow(frame.Row(y) + 3 * box.left,
                canvas_.pixels.data() + 4 * (static_cast<std::size_t>(y) * canvas_.width + box.left), box.width,
                frame.width - box.left);
  }
}

void WebPage::ConvertWholeFrame() {
  changed_.clear();
  const BitmapView frame = saver_.Frame();
  changed_.push_back({0, 0, frame.width, frame.height});
  ConvertBox(changed_.back());
}

const RgbaPicture& WebPage::Preview() {
  if (!preview_) {
    Image picture;
    LoadJpegResource(EmbeddedCatalogue(), &picture, "I0");
    Widen(picture.view(), preview_.emplace());
  }
  return *preview_;
}

SetupWindow& WebPage::Setup() {
  if (!setup_) {
    SetupWindow& window = setup_.emplace(EmbeddedCatalogue());
    // The window's size with the picture 1:1 at its top-left corner, and its shape as alpha: outside
    // it the page shows through, as the desktop does around the shaped window.
    RgbaPicture picture;
    Widen(window.Picture.view(), picture);
    setup_picture_.Resize(kSetupWidth, kSetupHeight);
    std::fill(setup_picture_.pixels.begin(), setup_picture_.pixels.end(), 0);
    for (const Box& r : window.Region) {
      for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom(), picture.height); ++y) {
        const int32_t left = std::max(r.left, 0);
        const int32_t right = std::min(r.right(), picture.width);
        if (left >= right) continue;
        std::copy_n(picture.pixels.data() + 4 * (static_cast<std::size_t>(y) * picture.width + left),
                    4 * (right - left),
                    setup_picture_.pixels.data() + 4 * (static_cast<std::size_t>(y) * kSetupWidth + left));
      }
    }
  }
  return *setup_;
}

const RgbaPicture& WebPage::SetupPicture() {
  Setup();
  return setup_picture_;
}

}  // namespace calyx::web
