// A video file written through FFmpeg's libraries: 24-bit frames in, converted, encoded and muxed
// into a temporary file beside the asked name, which takes that name only once the file is whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/bitmap.h"
#include "video_format.h"

namespace calyx::render {

struct VideoSettings {
  std::string path;
  VideoFormat format = VideoFormat::Mp4;
  int32_t width = 0;
  int32_t height = 0;
  int time_base_den = 1000;    // timestamps count 1/time_base_den seconds
  int64_t frame_duration = 1;  // how long each frame shows, in the time base
  int keyframe_interval = 1;   // frames from one key frame to the next, at most
  int crf = 0;                 // ignored by the lossless format
  std::string comment;         // how the file was made, in its metadata
};

class VideoWriter {
 public:
  // Opens the encoder and the temporary file; raises calyx::Error with one line on any failure.
  explicit VideoWriter(const VideoSettings& settings);
  // Without Finish, the temporary file goes and nothing is left under the asked name.
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // A frame of the asked size, shown from pts on.
  void Write(BitmapView frame, int64_t pts);
  // The last frame written, shown again from pts on, without converting it again.
  void Repeat(int64_t pts);
  // Drains the encoder, completes the file and gives it the asked name; returns its size in bytes.
  uint64_t Finish();
  // Where the file grows until Finish renames it.
  const std::string& TemporaryPath() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace calyx::render
