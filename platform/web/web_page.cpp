// The page's side of the saver: the scene drawn straight into the canvas's pixels, the clock, the
// preview and setup pictures.
#include "web_page.h"

#include <algorithm>
#include <utility>

#include "base/box_join.h"
#include "gfx/picture.h"
#include "gfx/pixel_ops.h"
#include "host/main_form.h"
#include "resources/embedded_catalogue.h"

namespace calyx::web {
namespace {

// A putImageData costs about what 25,000 more pixels of it do (Chromium, 1920 x 1080): the many
// small boxes of a frame go in a few puts.
constexpr int64_t kJoinPixels = 16384;

void Widen(BitmapView from, RgbaPicture& to) {
  to.Resize(from.width, from.height);
  Draw(from, {to.pixels.data(), to.width, to.height, 4 * std::ptrdiff_t{to.width}, PixelFormat::Rgbx32}, 0, 0);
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
  saver_.Start(width, height, PixelFormat::Rgbx32);
  canvas_ = Image(width, height, PixelFormat::Rgbx32);
  changed_.clear();
}

bool WebPage::Tick() {
  changed_.clear();
  if (!saver_.FrameTick(canvas_.view())) return false;
  const Rect whole = RectOf({0, 0, canvas_.width(), canvas_.height()});
  std::vector<Box> drawn;
  for (const Rect& r : saver_.ChangedRects()) {
    const Rect inside = Intersect(r, whole);
    if (inside.left > inside.right || inside.top > inside.bottom) continue;
    drawn.push_back(BoxOf(inside));
  }
  // The canvas picture is whole between frames, so a joined box puts only current pixels.
  changed_ = JoinBoxes(drawn, kJoinPixels);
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

void WebPage::WholeFrame() {
  changed_.clear();
  changed_.push_back({0, 0, canvas_.width(), canvas_.height()});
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
