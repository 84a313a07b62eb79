// Drawn at most ten times a second on a terminal, where a frame of a small video takes far less than
// a redraw's worth; a log gets a line a tenth of the way and a second apart at most.
#include "progress_bar.h"

#include <cinttypes>

namespace calyx::render {

namespace {

constexpr int kBarWidth = 20;
constexpr double kQuietStart_s = 1.0;
constexpr double kRedraw_s = 0.1;
constexpr double kLine_s = 1.0;

}  // namespace

std::string ProgressLine(uint64_t done, uint64_t total, double elapsed_s, double video_s_per_frame) {
  const uint64_t filled = total == 0 || done >= total ? kBarWidth : done * kBarWidth / total;
  std::string line(kBarWidth + 2, '-');
  line.front() = '[';
  line.back() = ']';
  line.replace(1, filled, filled, '#');
  char text[96];
  std::snprintf(text, sizeof text, " %" PRIu64 "/%" PRIu64 " frames", done, total);
  line += text;
  if (done > 0 && elapsed_s > 0) {
    const auto left = static_cast<uint64_t>(elapsed_s * static_cast<double>(total - done) / static_cast<double>(done) + 0.5);
    std::snprintf(text, sizeof text, "  %.1fx real time  %" PRIu64 ":%02" PRIu64 " left",
                  static_cast<double>(done) * video_s_per_frame / elapsed_s, left / 60, left % 60);
    line += text;
  }
  return line;
}

ProgressBar::ProgressBar(std::FILE* out, bool terminal, uint64_t total, double video_s_per_frame)
    : out_(out), terminal_(terminal), total_(total), video_s_per_frame_(video_s_per_frame) {}

void ProgressBar::Update(uint64_t done, double elapsed_s) {
  if (!shown_ && elapsed_s < kQuietStart_s) return;
  const uint64_t tenth = total_ == 0 ? 10 : done * 10 / total_;
  if (terminal_) {
    if (shown_ && elapsed_s - last_draw_s_ < kRedraw_s && done < total_) return;
    std::fprintf(out_, "\rcalyx-render: %s\033[K", ProgressLine(done, total_, elapsed_s, video_s_per_frame_).c_str());
  } else {
    if (shown_ && done < total_ && (tenth == last_tenth_ || elapsed_s - last_draw_s_ < kLine_s)) return;
    std::fprintf(out_, "calyx-render: %s\n", ProgressLine(done, total_, elapsed_s, video_s_per_frame_).c_str());
  }
  std::fflush(out_);
  shown_ = true;
  last_draw_s_ = elapsed_s;
  last_tenth_ = tenth;
}

void ProgressBar::Close() {
  if (shown_ && terminal_) std::fputc('\n', out_);
}

}  // namespace calyx::render
