// Set-up and the frame's order of passes; each pass lives in its own unit.
#include "scene/scene.h"

#include <stdexcept>
#include <utility>

#include "base/error.h"
#include "gfx/picture.h"
#include "gfx/pixel_ops.h"
#include "gfx/scale.h"
#include "scene/data_column.h"
#include "scene/info_sheet.h"
#include "scene/streaks.h"

namespace calyx {

namespace {

// What one more presented rectangle costs a front end, in bytes of pixels: a request to the
// display besides the pixels' conversion and copy.
constexpr int64_t kPresentRectCost = 1500;

// The pictures come as 24-bit images; a scene draws them in its own format.
Image InFormat(Image picture, PixelFormat format) {
  if (picture.format() == format) return picture;
  Image converted(picture.width(), picture.height(), format);
  Draw(picture.view(), converted.view(), 0, 0);
  return converted;
}

}  // namespace

Scene::Scene(Random& random, const ResourceCatalogue& catalogue, TextPainter& painter, std::string program_path)
    : random_(random), catalogue_(catalogue), painter_(painter), program_path_(std::move(program_path)) {}

void Scene::InitGFX(int32_t W, int32_t H, PixelFormat format) {
  if (W < 1 || H < 1) throw std::invalid_argument("scene size must be at least 1 x 1");
  if (PixelBytes(format) == 0) throw std::invalid_argument("a scene is drawn in 24-bit or 32-bit pixels");
  const WidthClass width_class = WidthClassFor(W);
  // The pictures draw no random numbers, so loading them first leaves the seeding order intact.
  BMP_Emblem = InFormat(LoadBitmapResource(catalogue_, width_class.emblem), format);
  BMP_Mark = InFormat(LoadBitmapResource(catalogue_, width_class.logo), format);
  layout = ComputeLayout(W, H, BMP_Emblem.width(), BMP_Mark.width());
  emblem_runs_ = OpaqueRuns(BMP_Emblem.view(), BMP_Emblem.view().PixelAt(0, 0));
  mark_runs_ = OpaqueRuns(BMP_Mark.view(), BMP_Mark.view().PixelAt(0, 0));

  SeedDataLines(DataLines, random_, layout.DataLineMax);
  for (int k = 0; k < kStreakCount; ++k) ReseedStreak(Streaks[k], static_cast<uint8_t>(k), random_, layout);
  for (TBar& bar : Bars) ReseedBar(bar, random_, layout);
  InfoLines = SplitSheetLines(RequireResource(catalogue_, "TEXT", InfoSheetName(program_path_)));

  BMP_EmblemWork = Image(BMP_Emblem.width(), BMP_Emblem.height(), format);
  Image picture;
  LoadJpegResource(catalogue_, &picture, width_class.background);
  if (picture.width() == W && picture.height() == H) {
    BMP_Back = InFormat(std::move(picture), format);  // at the picture's own size the scaling is a plain copy
  } else {
    Image scaled(W, H);
    ScaleNearest(picture.view(), scaled.view());
    BMP_Back = InFormat(std::move(scaled), format);
  }
  bar_glaze_ = BarGlaze(BMP_Back.view(), layout);
  // The bars may keep their rows only where the passes drawn before them never reach: the streaks
  // run in fixed bands, and the data column is held to the left of the bars, which at the sizes
  // this allows is far wider than any data line (two font heights per digit).
  const Rect reach = bar_glaze_.reach();
  painter_.SetFontSize(kDataFontSize);
  bars_keep_rows_ = reach.left <= reach.right && reach.top > kStreakRows && reach.bottom < layout.StreakBottomRow &&
                    reach.left >= 2 * layout.DataLineMax * painter_.FontHeight();
  BMP_Frame = Image();
  BMP_Present = Image();
  screen_.reset();

  drawn_.Reset(W, H);
  shown_.Reset(W, H);
  stale_.Reset(W, H);
  exposed_.Reset(W, H, kPresentRectCost);
  vacated_.Reset(W, H);
  frame_emblem_.reset();
  present_emblem_.reset();
  whole_frame_next_ = true;
}

void Scene::DOALL() {
  if (layout.SceneW == 0) return;  // no frame before the set-up
  if (BMP_Frame.width() == 0 || screen_) {
    // The first frame into them copies the whole background, so they need no content of their own.
    BMP_Frame = Image(layout.SceneW, layout.SceneH, BMP_Back.format());
    BMP_Present = Image(layout.SceneW, layout.SceneH, BMP_Back.format());
    screen_.reset();
    whole_frame_next_ = true;
  }
  Frame(BMP_Frame.view(), false);
}

void Scene::DOALL(BitmapView screen) {
  if (layout.SceneW == 0) return;
  if (screen.width != layout.SceneW || screen.height != layout.SceneH || screen.format != BMP_Back.format()) {
    throw std::invalid_argument("a screen of the scene's size and format");
  }
  if (!screen_ || screen_->data != screen.data || screen_->stride != screen.stride) whole_frame_next_ = true;
  if (!screen_) {
    BMP_Frame = Image();
    BMP_Present = Image();
  }
  screen_ = screen;
  Frame(screen, true);
}

void Scene::Frame(BitmapView frame, bool onto_screen) {
  exposed_.Clear();
  try {
    Background(frame);
    Compose(frame);
    Present(onto_screen);
  } catch (const Error&) {
    whole_frame_next_ = true;
  }
}

void Scene::Background(BitmapView frame) {
  if (composition_ == Composition::Full || whole_frame_next_) {
    Draw(BMP_Back.view(), frame, 0, 0);
    bar_glaze_.ForgetFrame();
    frame_emblem_.reset();
  } else {
    vacated_.Clear();
    if (frame_emblem_) AddEmblemCover(emblem_runs_, BMP_Emblem.height(), {&*frame_emblem_, 1}, vacated_);
    CopyRects(BMP_Back.view(), frame, stale_.rects());
    CopyRects(BMP_Back.view(), frame, vacated_.rects());
    bar_glaze_.Restored(stale_.rects());
    bar_glaze_.Restored(vacated_.rects());
  }
  drawn_.Clear();
}

void Scene::Compose(BitmapView frame) {
  const bool fast = composition_ == Composition::Fast;
  const bool keep_bar_rows = fast && bars_keep_rows_;
  StreakPass(Streaks, random_, layout, frame, drawn_);
  drawn_.EndGroup();
  BitmapView data_column = frame;
  if (keep_bar_rows) data_column.width = bar_glaze_.reach().left;
  DataColumnPass(DataLines, DataOverflow, random_, layout, painter_, data_column, drawn_);
  drawn_.EndGroup();
  BarPass(Bars, random_, layout, frame, drawn_, keep_bar_rows ? &bar_glaze_ : nullptr);
  drawn_.EndGroup();
  CaptionPass(Captions, InfoLines, random_, layout, painter_, frame, drawn_);
  frame_emblem_ =
      EmblemPass(BMP_Emblem.view(), BMP_EmblemWork.view(), Streaks, random_, layout, frame, fast ? &emblem_runs_ : nullptr);
  LogoPass(BMP_Mark.view(), layout, frame, fast ? &mark_runs_ : nullptr);
}

// The fast frame trades the two buffers instead of copying: BMP_Frame then holds the frame before,
// which the next frame restores where that one drew. A screen is one buffer: the next frame
// restores where this one drew.
void Scene::Present(bool onto_screen) {
  if (composition_ == Composition::Full || whole_frame_next_) {
    if (!onto_screen) Draw(BMP_Frame.view(), BMP_Present.view(), 0, 0);
    bar_glaze_.Presented();
    exposed_.Add(Rect{0, 0, layout.SceneW - 1, layout.SceneH - 1});
    stale_ = drawn_;
    present_emblem_ = frame_emblem_;
    whole_frame_next_ = false;
  } else {
    exposed_.AddInterleaved(shown_, drawn_);
    const EmblemPlace places[] = {*present_emblem_, *frame_emblem_};
    AddEmblemCover(emblem_runs_, BMP_Emblem.height(), places, exposed_);
    bar_glaze_.AddChanges(exposed_);
    if (onto_screen) {
      bar_glaze_.Presented();
      stale_ = drawn_;
      present_emblem_ = frame_emblem_;
    } else {
      std::swap(BMP_Frame, BMP_Present);
      bar_glaze_.Swapped();
      std::swap(stale_, shown_);
      std::swap(frame_emblem_, present_emblem_);
    }
  }
  // The lists trade places too; drawn_ is cleared before the next frame draws.
  std::swap(shown_, drawn_);
}

}  // namespace calyx
