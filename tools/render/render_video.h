// calyx-render --video: the scene's frames, composed one by one, encoded into a video file.
#pragma once

#include "render_options.h"

namespace calyx::render {

// Exit code of a video stopped by Ctrl-C or SIGTERM: the file holds what was written by then.
constexpr int kStopped = 130;

// Returns 0 or kStopped; raises calyx::Error on any failure, leaving nothing under the asked name.
int RenderVideo(const RenderOptions& options, const char* program_path);

}  // namespace calyx::render
