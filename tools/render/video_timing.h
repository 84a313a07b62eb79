// When each frame of a video comes and which scene frame it shows: the scene's own frames, each for
// its interval, or a fixed rate that repeats each scene frame for as long as its interval lasts.
#pragma once

#include <cstdint>
#include <optional>

namespace calyx::render {

struct VideoTiming {
  uint32_t interval_ms = 0;   // how long a scene frame stays on screen
  uint32_t fps = 0;           // 0: the scene's own frames
  uint64_t file_frames = 0;   // frames the file holds
  uint32_t scene_frames = 0;  // scene frames composed for them

  // The file's time base, 1/den seconds: milliseconds for the scene's own frames, 1/fps otherwise.
  int time_base_den() const { return fps == 0 ? 1000 : static_cast<int>(fps); }
  // A file frame's time and how long it shows, in the time base.
  int64_t Pts(uint64_t file_frame) const;
  int64_t Duration() const { return fps == 0 ? interval_ms : 1; }
  // The scene frame (from 0) that a file frame (from 0) shows: the one on screen at its time.
  uint32_t SceneFrameOf(uint64_t file_frame) const;
  // The whole file's length in milliseconds.
  uint64_t DurationMs() const;
};

// `frames` scene frames, or else `duration_ms` of video rounded to the nearest whole frame (at
// least one). Each file frame's time is worked out from its number, so no rounding accumulates.
VideoTiming PlanVideo(uint32_t interval_ms, uint32_t fps, std::optional<uint32_t> frames, uint64_t duration_ms);

}  // namespace calyx::render
