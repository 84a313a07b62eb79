// The scene composes every one of its frames, in order, even those a low --fps never shows: each
// frame's state follows from the one before, so a skipped frame would change the rest.
#include "render_video.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "freetype_painter.h"
#include "host/saver.h"
#include "progress_bar.h"
#include "resources/embedded_catalogue.h"
#include "video_timing.h"
#include "video_writer.h"

namespace calyx::render {

namespace {

volatile std::sig_atomic_t stop_requested = 0;
// What the second signal removes and says, made before the handler may need them.
const char* unfinished_path = nullptr;
std::string removed_line;
std::string stopped_line;

void RequestStop(int signal) {
  if (stop_requested == 0) {
    stop_requested = 1;
    return;
  }
  const std::string& line = ::unlink(unfinished_path) == 0 ? removed_line : stopped_line;
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Ctrl-C and SIGTERM end the video at the next frame, with a whole file; a second one ends the
// process at once, by that signal, and takes the unfinished temporary file along.
class StopOnSignal {
 public:
  StopOnSignal(const std::string& temporary_path, bool terminal) {
    unfinished_path = temporary_path.c_str();
    const char* start = terminal ? "\ncalyx-render: " : "calyx-render: ";
    removed_line = start + std::string("stopped at once; the unfinished ") + temporary_path + " is removed\n";
    stopped_line = start + std::string("stopped at once\n");
    struct sigaction action {};
    action.sa_handler = RequestStop;
    // One handler at a time, so two quick signals count as first and second.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
  }
  ~StopOnSignal() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;
  bool requested() const { return stop_requested != 0; }

 private:
  struct sigaction old_int_ {};
  struct sigaction old_term_ {};
};

class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, &before_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t before_{};
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int RenderVideo(const RenderOptions& options, const char* program_path) {
  const VideoOptions& video = *options.video;
  const VideoFormatInfo& info = InfoOf(video.format);
  int32_t width = options.width;
  int32_t height = options.height;
  if (info.even_sides) {
    width &= ~1;
    height &= ~1;
    if ((width != options.width || height != options.height) && !options.quiet) {
      std::fprintf(stderr, "calyx-render: %.*s wants even sides: the scene is laid out at %dx%d\n",
                   static_cast<int>(info.codec.size()), info.codec.data(), width, height);
    }
  }

  FreeTypePainter painter;
  Saver saver(EmbeddedCatalogue(), painter, program_path);
  saver.Seed(options.seed);
  saver.SetPriority(video.priority);
  const std::optional<uint32_t> frames = options.frames_given ? std::optional(options.frames) : std::nullopt;
  const VideoTiming timing = PlanVideo(saver.FrameIntervalMs(), video.fps, frames, video.duration_ms);

  VideoSettings settings;
  settings.path = video.path;
  settings.format = video.format;
  settings.width = width;
  settings.height = height;
  settings.time_base_den = timing.time_base_den();
  settings.frame_duration = timing.Duration();
  // A key frame about every five seconds, where players can start and seek.
  settings.keyframe_interval = std::max(1, static_cast<int>(5 * timing.time_base_den() / timing.Duration()));
  settings.crf = video.crf;
  settings.comment = "seed " + std::to_string(options.seed) + ", priority " + std::to_string(video.priority) +
                     ": a frame every " + std::to_string(timing.interval_ms) + " ms";
  // The encoders' threads, made here, keep SIGINT and SIGTERM blocked: both signals then reach this
  // thread alone, one handler at a time, so a first and a second are always told apart.
  VideoWriter writer = [&] {
    const SignalsBlocked blocked;
    return VideoWriter(settings);
  }();
  saver.Start(width, height);

  const auto start = std::chrono::steady_clock::now();
  const double video_s_per_frame = static_cast<double>(timing.Duration()) / timing.time_base_den();
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  ProgressBar bar(stderr, terminal, timing.file_frames, video_s_per_frame);
  const StopOnSignal stop(writer.TemporaryPath(), terminal);
  double scene_s = 0;
  uint32_t composed = 0;
  uint64_t written = 0;
  for (; written < timing.file_frames && !stop.requested(); ++written) {
    const uint32_t shown = timing.SceneFrameOf(written);
    if (shown < composed) {
      writer.Repeat(timing.Pts(written));
    } else {
      const auto scene_start = std::chrono::steady_clock::now();
      while (composed <= shown) {
        saver.FrameTick();
        ++composed;
      }
      scene_s += SecondsSince(scene_start);
      writer.Write(saver.Frame(), timing.Pts(written));
    }
    if (!options.quiet) bar.Update(written + 1, SecondsSince(start));
  }
  bar.Close();
  if (written == 0) return kStopped;  // stopped before the first frame: no file at all
  const uint64_t bytes = writer.Finish();
  const double elapsed_s = SecondsSince(start);
  const double video_s = static_cast<double>(written) * video_s_per_frame;
  if (written < timing.file_frames) {
    std::fprintf(stderr, "calyx-render: stopped; %s holds the first %.2f s (%llu of %llu frames)\n", video.path.c_str(),
                 video_s, static_cast<unsigned long long>(written),
                 static_cast<unsigned long long>(timing.file_frames));
    return kStopped;
  }
  if (!options.quiet) {
    std::fprintf(stderr,
                 "calyx-render: wrote %s: %llu frames, %.2f s of video in %.2f s (%.2fx real time, the scene %.0f %% "
                 "of it), %llu bytes\n",
                 video.path.c_str(), static_cast<unsigned long long>(written), video_s, elapsed_s, video_s / elapsed_s,
                 100 * scene_s / elapsed_s, static_cast<unsigned long long>(bytes));
  }
  return 0;
}

}  // namespace calyx::render
