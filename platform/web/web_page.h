// The saver in a web page: the saver unit, the page's canvas pixels and the setup picture, driven by
// the page's script through the functions page_exports.cpp exports. The page owns the timers, the
// window, the input and full screen; this object only answers it, the clock's times included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "freetype_painter.h"
#include "host/saver.h"
#include "host/tick_schedule.h"
#include "setup/setup_window.h"

namespace calyx::web {

// Pixels as a canvas takes them: red, green, blue, alpha, rows top-down, no padding.
struct RgbaPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
  void Resize(int32_t w, int32_t h);
};

// The size the scene is laid out at on a screen of that size: the screen's, held between the aspects
// monitors have (4:3 to 21:9), so that a phone's portrait screen gets the nearest of those, centred,
// and its art is never stretched more than on a monitor.
Size SceneSizeOn(int32_t width, int32_t height);

class WebPage {
 public:
  // The font file's bytes (the page ships the Linux saver's face); programPath is the page's path.
  WebPage(std::vector<uint8_t> fontBytes, std::string programPath);

  Saver& saver() { return saver_; }

  // A new screen size: the scene starts afresh at it, the canvas picture with it.
  void Start(int32_t width, int32_t height);
  // One frame tick, drawn straight into the canvas picture; false once activity ended the saver's run.
  bool Tick();

  // The page's one timer: the clock runs from now (times in ms, wrapping at 2^32), frames at the
  // speed's interval. Clock runs the ticks due now: whether a frame was made (ChangedBoxes to put)
  // and whether activity ended the saver's run; then the page sleeps for Wait.
  struct Ticked {
    bool frame = false;
    bool ended = false;
  };
  void StartClock(uint32_t now);
  Ticked Clock(uint32_t now);
  uint32_t Wait(uint32_t now) const { return schedule_.Wait(now); }
  // The canvas picture (red, green, blue, opaque; rows top-down, no padding) and the boxes of it the
  // last tick changed.
  const Image& Canvas() const { return canvas_; }
  const std::vector<Box>& ChangedBoxes() const { return changed_; }
  // The whole picture as the one changed box, for a canvas that lost its pixels (a new size, a tab
  // shown again).
  void WholeFrame();

  // The preview picture, as the display settings show it.
  const RgbaPicture& Preview();

  // The setup picture: its pixels with the shape as alpha, its model (made on first use).
  const RgbaPicture& SetupPicture();
  SetupWindow& Setup();

 private:
  FreeTypePainter painter_;
  Saver saver_;
  TickSchedule schedule_;
  Image canvas_;
  std::vector<Box> changed_;
  std::optional<RgbaPicture> preview_;
  std::optional<SetupWindow> setup_;
  RgbaPicture setup_picture_;
};

}  // namespace calyx::web
