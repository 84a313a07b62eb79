// Integer arithmetic throughout: a file frame's time is k / fps seconds exactly, and a scene frame
// starts at j × interval ms exactly, however long the file.
#include "video_timing.h"

#include <algorithm>

namespace calyx::render {

int64_t VideoTiming::Pts(uint64_t file_frame) const {
  return static_cast<int64_t>(fps == 0 ? file_frame * interval_ms : file_frame);
}

uint32_t VideoTiming::SceneFrameOf(uint64_t file_frame) const {
  if (fps == 0) return static_cast<uint32_t>(file_frame);
  return static_cast<uint32_t>(file_frame * 1000 / (uint64_t{fps} * interval_ms));
}

uint64_t VideoTiming::DurationMs() const {
  return fps == 0 ? file_frames * interval_ms : (file_frames * 1000 + fps / 2) / fps;
}

VideoTiming PlanVideo(uint32_t interval_ms, uint32_t fps, std::optional<uint32_t> frames, uint64_t duration_ms) {
  VideoTiming timing;
  timing.interval_ms = interval_ms;
  timing.fps = fps;
  const uint64_t ms = frames ? uint64_t{*frames} * interval_ms : duration_ms;
  if (fps == 0) {
    timing.file_frames = frames ? *frames : std::max<uint64_t>(1, (ms + interval_ms / 2) / interval_ms);
  } else {
    timing.file_frames = std::max<uint64_t>(1, (ms * fps + 500) / 1000);
  }
  timing.scene_frames = timing.SceneFrameOf(timing.file_frames - 1) + 1;
  return timing;
}

}  // namespace calyx::render
