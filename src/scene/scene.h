// The animated scene: set-up of its layers and animation state for one screen size (InitGFX), and
// one frame composed off-screen and presented (DOALL). It owns no timer and ends nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/rect.h"
#include "gfx/bitmap.h"
#include "gfx/resource_catalogue.h"
#include "gfx/text_painter.h"
#include "scene/bar_glaze.h"
#include "scene/bars.h"
#include "scene/captions.h"
#include "scene/dirty_rects.h"
#include "scene/emblem.h"
#include "scene/layout.h"
#include "scene/opaque_runs.h"
#include "scene/streaks.h"

namespace calyx {

// Fast restores and presents only what frames changed; Full copies the whole scene at both ends of
// every frame. Both give the same pixels; Full is the plain reference.
enum class Composition : uint8_t { Fast, Full };

class Scene {
 public:
  Scene(Random& random, const ResourceCatalogue& catalogue, TextPainter& painter, std::string program_path);
  // A copy would keep views into the original's layers.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Prepares the layers, layout and animation for a scene of W × H (both at least 1), drawn in 24-bit
  // or 32-bit pixels; both give the same colours. Raises the catalogue's and the decoders' errors;
  // call once, before the first frame.
  void InitGFX(int32_t W, int32_t H, PixelFormat format = PixelFormat::Bgr24);

  // One frame into BMP_Present. A calyx::Error inside abandons the frame: BMP_Present keeps the
  // previous one, and the animation state already changed stays changed. Does nothing before InitGFX.
  // Whether the run should end instead is its owner's question, asked before.
  void DOALL();
  // One frame straight onto a screen's pixels, of the scene's size and format, with no buffer of
  // the scene's own between: only what PresentedRects() names changes there. The screen must hold
  // what the last frame drawn onto it left; another screen (another place or stride) gets a whole
  // frame. An abandoned frame leaves the screen half drawn and presents nothing; the next one is
  // whole. BMP_Frame and BMP_Present are released. Raises std::invalid_argument for a screen of
  // another size or format.
  void DOALL(BitmapView screen);
  // Whether the last frame was drawn onto a screen, not into BMP_Present.
  bool OnScreen() const { return screen_.has_value(); }
  // A tick that draws no frame: nothing of BMP_Present is to be shown again.
  void SkipFrame() { exposed_.Clear(); }

  void set_composition(Composition composition) { composition_ = composition; }

  // The rectangles of BMP_Present (both corners included) that the last DOALL may have changed; a
  // front end needs to show only these. The whole scene after the first frame; none when the frame
  // was abandoned or skipped.
  std::span<const Rect> PresentedRects() const { return exposed_.rects(); }

  // Layers and animation state, written only by InitGFX and DOALL; front ends and tests read them.
  // A fast frame may trade the buffers of BMP_Frame and BMP_Present: take views after each frame.
  // Those two are made by the first frame drawn into them.
  SceneLayout layout;
  Image BMP_Back;
  Image BMP_Frame;
  Image BMP_Present;
  Image BMP_Emblem;
  Image BMP_EmblemWork;
  Image BMP_Mark;
  std::deque<std::string> DataLines;
  bool DataOverflow = false;
  std::vector<std::string> InfoLines;
  StreakArray Streaks{};
  BarArray Bars{};
  CaptionState Captions;

 private:
  void Frame(BitmapView frame, bool onto_screen);
  void Background(BitmapView frame);
  void Compose(BitmapView frame);
  void Present(bool onto_screen);

  Random& random_;
  const ResourceCatalogue& catalogue_;
  TextPainter& painter_;
  std::string program_path_;
  Composition composition_ = Composition::Fast;
  // Pixels that differ from BMP_Back, besides the emblem and the logo, which every frame draws:
  // those of the frame being drawn, of the frame in BMP_Present, and those BMP_Frame holds before a
  // frame starts. The logo never moves, so it changes only where something under it changed.
  DirtyRects drawn_;
  DirtyRects shown_;
  DirtyRects stale_;
  DirtyRects vacated_;  // where the emblem lay in BMP_Frame
  DirtyRects exposed_;
  // Where the emblem lies in each frame buffer; none after a whole copy of the background.
  std::optional<EmblemPlace> frame_emblem_;
  std::optional<EmblemPlace> present_emblem_;
  OpaqueRuns emblem_runs_;
  OpaqueRuns mark_runs_;
  BarGlaze bar_glaze_;
  bool bars_keep_rows_ = false;
  // Set until a frame is presented whole: the first one, the one after an abandoned frame, whose
  // half-drawn pixels nobody recorded, and the first one drawn onto another screen or buffer.
  bool whole_frame_next_ = true;
  // The screen the last frame was drawn onto; none when it was drawn into BMP_Frame.
  std::optional<BitmapView> screen_;
};

}  // namespace calyx
