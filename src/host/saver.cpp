// The unit's rules: the timer's range, the exit check at the start of every frame tick, activity
// only while watching.
#include "host/saver.h"

#include <algorithm>
#include <utility>

#include "host/frame_interval.h"

namespace calyx {

Saver::Saver(const ResourceCatalogue& catalogue, TextPainter& painter, std::string programPath)
    : catalogue_(catalogue),
      painter_(painter),
      program_path_(std::move(programPath)),
      frame_interval_(FrameInterval(kDefaultPriority)) {
  scene_.emplace(random_, catalogue_, painter_, program_path_);
}

void Saver::SetPriority(int32_t priority) { frame_interval_ = FrameInterval(priority); }

uint32_t Saver::TimerIntervalMs() const { return std::min(frame_interval_, kLongestTimerInterval); }

void Saver::Start(int32_t width, int32_t height, PixelFormat format) {
  if (scene_->layout.SceneW != 0) scene_.emplace(random_, catalogue_, painter_, program_path_);
  scene_->InitGFX(width, height, format);
}

bool Saver::FrameTick(std::optional<BitmapView> screen) {
  if (ExitRequested()) {
    scene_->SkipFrame();
    return false;
  }
  const SceneLayout& layout = scene_->layout;
  if (screen && screen->width == layout.SceneW && screen->height == layout.SceneH &&
      screen->format == scene_->BMP_Back.format()) {
    scene_->DOALL(*screen);
  } else {
    scene_->DOALL();
  }
  return true;
}

void Saver::Watch(std::function<bool()> gate) {
  watch_.emplace(gate ? std::move(gate) : [] { return true; });
}

void Saver::MouseMove(int32_t x, int32_t y, int32_t screenWidth, int32_t screenHeight) {
  if (watch_) watch_->FormMouseMove(x, y, screenWidth, screenHeight);
}

void Saver::MouseMoveElsewhere() {
  if (watch_) watch_->MouseMoveElsewhere();
}

void Saver::KeyPress() {
  if (watch_) watch_->FormKeyPress();
}

void Saver::CloseRequest() {
  if (watch_) watch_->CloseRequest();
}

bool Saver::ResetTick() {
  if (ExitRequested() && frame_interval_ > kLongestTimerInterval) return false;
  if (watch_) watch_->ResetTimeOut();
  return true;
}

}  // namespace calyx
