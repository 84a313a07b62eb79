// The saver as a unit: the scene with the rules around it (its speed, the activity that ends it,
// the end of a run), for any host: a program of its own, a screen-saver host's window, a web page.
// It owns no process, window or timer; the host drives it with its ticks and input.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/random.h"
#include "base/rect.h"
#include "gfx/bitmap.h"
#include "gfx/resource_catalogue.h"
#include "gfx/text_painter.h"
#include "host/activity_watch.h"
#include "host/tick_schedule.h"
#include "scene/scene.h"

namespace calyx {

class Saver {
 public:
  // The catalogue and the painter outlive the saver; programPath chooses the info sheet.
  Saver(const ResourceCatalogue& catalogue, TextPainter& painter, std::string programPath);
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

  // The process-wide generator's seed: the milliseconds since midnight, or a still's own seed.
  void Seed(uint32_t seed) { random_.set_seed(seed); }
  // The speed setting: frames come every 259 − 2 × priority ms.
  void SetPriority(int32_t priority);
  // The interval the speed setting gives, and the one a timer is given: intervals past the longest
  // that timers take (a speed setting of 130 and more) become that longest, so no frame comes.
  uint32_t FrameIntervalMs() const { return frame_interval_; }
  uint32_t TimerIntervalMs() const;

  // Sets the scene up for a screen of that size, drawn in that format. Again for a new size: the
  // scene starts afresh.
  void Start(int32_t width, int32_t height, PixelFormat format = PixelFormat::Bgr24);

  // The frame tick: one frame, or nothing and false once an exit was requested, when the host ends
  // the run (a program ends; a page leaves full screen). With a screen of the scene's size and
  // format, the frame is drawn straight onto it (Scene::DOALL with a screen), else into the scene's
  // buffers.
  bool FrameTick(std::optional<BitmapView> screen = std::nullopt);
  // The size of the screen the scene was started for.
  Size ScreenSize() const { return {scene_->layout.SceneW, scene_->layout.SceneH}; }
  // Whether the last frame went onto the screen FrameTick was given: the host shows the changed
  // rectangles of its screen, else those of Frame().
  bool FrameOnScreen() const { return scene_->OnScreen(); }
  // The frame to show and the rectangles of it (both corners included) that the last tick may have
  // changed; the view is good until the next tick, which may trade the scene's buffers. After a
  // frame drawn onto a screen the rectangles are the screen's to show and the view is empty.
  BitmapView Frame() const { return scene_->BMP_Present.view(); }
  std::span<const Rect> ChangedRects() const { return scene_->PresentedRects(); }

  // From here on activity counts: moves, the edge band and keys, each ending the run only when the
  // gate agrees (the saver password's check; a host that locks nothing agrees always).
  void Watch(std::function<bool()> gate);
  // Activity no longer counts, and a requested exit is forgotten.
  void StopWatching() { watch_.reset(); }
  bool Watching() const { return watch_.has_value(); }
  // A move on the saver's screen, of that size as it is at this move; a move on another monitor; a
  // key that produced a character. Nothing while not watching. The gate's failures pass to the caller.
  void MouseMove(int32_t x, int32_t y, int32_t screenWidth, int32_t screenHeight);
  void MouseMoveElsewhere();
  void KeyPress();
  // The system's request to close the saver, gated as a key is.
  void CloseRequest();
  // The reset tick: false when the run should end now, an exit being agreed while no frame tick
  // would ever come to end it.
  bool ResetTick();
  bool ExitRequested() const { return watch_ && watch_->ExitRequested(); }

  // The scene's layers and state, to read (tests, the renderer's layout); front ends show Frame().
  const Scene& scene() const { return *scene_; }
  Random& random() { return random_; }
  // The watch, while watching.
  const ActivityWatch* activity() const { return watch_ ? &*watch_ : nullptr; }

 private:
  const ResourceCatalogue& catalogue_;
  TextPainter& painter_;
  std::string program_path_;
  Random random_;
  // Made anew by every Start; never empty.
  std::optional<Scene> scene_;
  std::optional<ActivityWatch> watch_;
  uint32_t frame_interval_;
};

}  // namespace calyx
