// The progress of a long video on standard error: frames done, the speed against real time and the
// time left, redrawn in place on a terminal and as a line every tenth of the way elsewhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace calyx::render {

// "[#########-----------]  94/189 frames  2.4x real time  0:04 left"; the speed is seconds of
// video made per second of work.
std::string ProgressLine(uint64_t done, uint64_t total, double elapsed_s, double video_s_per_frame);

class ProgressBar {
 public:
  // Nothing shows before a second has passed, so short runs stay quiet.
  ProgressBar(std::FILE* out, bool terminal, uint64_t total, double video_s_per_frame);
  void Update(uint64_t done, double elapsed_s);
  // Ends a bar drawn in place, so that what follows starts on a line of its own.
  void Close();

 private:
  std::FILE* out_;
  bool terminal_;
  uint64_t total_;
  double video_s_per_frame_;
  bool shown_ = false;
  double last_draw_s_ = 0;
  uint64_t last_tenth_ = 0;
};

}  // namespace calyx::render
