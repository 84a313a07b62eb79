// calyx-render --video as a user runs it: each file read back by FFmpeg's decoders and by ffprobe,
// its frames set against the renderer's own pictures, and every failure leaving nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "render_run.h"
#include "support/image_compare.h"
#include "video_reader.h"

namespace {

namespace fs = std::filesystem;
using calyx::test::ReadFile;
using calyx::test::Render;
using calyx::test::Result;
using RenderTool = calyx::test::RenderTool;
using VideoTool = RenderTool;

// ffprobe's view of a file: "stream.codec_name", "format.duration", "format.TAG:title" ...
std::map<std::string, std::string> Probe(const fs::path& file) {
  const std::string command = "ffprobe -v error -show_entries stream=codec_name,pix_fmt,width,height:format=duration:"
                              "format_tags -of flat=s=. '" + file.string() + "' 2>&1";
  std::map<std::string, std::string> values;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return values;
  char line[1024];
  while (fgets(line, sizeof line, pipe) != nullptr) {
    std::string text = line;
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    std::string key = text.substr(0, eq);
    if (key.starts_with("streams.stream.0.")) key = "stream." + key.substr(17);
    std::string value = text.substr(eq + 1);
    while (!value.empty() && (value.back() == '\n' || value.back() == '"')) value.pop_back();
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    values[key] = value;
  }
  pclose(pipe);
  return values;
}

// The names of an MP4's top-level boxes, in order.
std::vector<std::string> TopLevelBoxes(const std::string& bytes) {
  std::vector<std::string> boxes;
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    uint64_t size = 0;
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<uint8_t>(bytes[at + i]);
    boxes.push_back(bytes.substr(at + 4, 4));
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (int i = 8; i < 16; ++i) size = size << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    if (size < 8) break;
    at += size;
  }
  return boxes;
}

// The renderer's own pictures of scene frames 1 … count.
std::vector<calyx::Image> RenderedFrames(const fs::path& dir, const std::string& args, int count) {
  const fs::path folder = dir / "frames";
  const Result result = Render(args + " --frames " + std::to_string(count) + " --out " + folder.string() + "/");
  EXPECT_EQ(result.code, 0) << result.out;
  std::vector<calyx::Image> frames;
  for (int n = 1; n <= count; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    frames.push_back(calyx::test::ReadPng((folder / name).string()));
  }
  fs::remove_all(folder);
  return frames;
}

bool OnlyEntries(const fs::path& dir, std::initializer_list<std::string> names) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::find(names.begin(), names.end(), entry.path().filename().string()) == names.end()) return false;
    ++count;
  }
  return count == names.size();
}

TEST_F(VideoTool, LosslessMkvHoldsTheRenderersFramesAtTheirTimes) {
  struct Case {
    const char* args;
    int scene_frames;
    int file_frames;
    int64_t frame_us;     // time from one file frame to the next
    int64_t interval_us;  // a scene frame's time on screen
  } cases[] = {
      {"--frames 12", 12, 12, 159000, 159000},
      {"--frames 10 --priority 100", 10, 10, 59000, 59000},
      {"--seconds 1.2 --fps 25", 8, 30, 40000, 159000},  // each scene frame shown 3 or 4 times
  };
  const std::string scene = "--size 160x120 --seed 3";
  const std::vector<calyx::Image> rendered = RenderedFrames(dir_, scene, 12);
  for (const Case& c : cases) {
    const fs::path file = dir_ / "promo.mkv";
    const Result result = Render(scene + " --quiet --video " + file.string() + " " + c.args);
    ASSERT_EQ(result.code, 0) << c.args << ": " << result.out;
    EXPECT_EQ(result.out, "") << c.args;
    const calyx::test::DecodedVideo video = calyx::test::ReadVideo(file.string());
    EXPECT_EQ(video.codec, "ffv1");
    EXPECT_EQ(video.pixels, "bgr0");
    ASSERT_EQ(static_cast<int>(video.frames.size()), c.file_frames) << c.args;
    for (int k = 0; k < c.file_frames; ++k) {
      EXPECT_EQ(video.pts_us[k], k * c.frame_us) << c.args << ", frame " << k;
      // The scene frame on screen at the file frame's time.
      const auto shown = static_cast<std::size_t>(k * c.frame_us / c.interval_us);
      ASSERT_LT(shown, rendered.size());
      EXPECT_TRUE(calyx::test::SamePixels(video.frames[k], rendered[shown])) << c.args << ", frame " << k;
    }
    EXPECT_TRUE(calyx::test::SamePixels(video.frames.back(), rendered[c.scene_frames - 1])) << c.args;
  }
}

TEST_F(VideoTool, Mp4AndWebmDecodeCloseToTheRenderersFramesAndReadAsAsked) {
  const std::string scene = "--size 320x240 --seed 5";
  const std::vector<calyx::Image> rendered = RenderedFrames(dir_, scene, 13);
  for (const std::string name : {"promo.mp4", "promo.webm"}) {
    const fs::path file = dir_ / name;
    const Result result = Render(scene + " --quiet --video " + file.string() + " --seconds 2");
    ASSERT_EQ(result.code, 0) << name << ": " << result.out;
    const calyx::test::DecodedVideo video = calyx::test::ReadVideo(file.string());
    ASSERT_EQ(video.frames.size(), 13u) << name;  // 2 s at 159 ms a frame, to the nearest frame
    for (std::size_t k = 0; k < video.frames.size(); ++k) {
      EXPECT_EQ(video.pts_us[k], static_cast<int64_t>(k) * 159000) << name << ", frame " << k;
      // Against the renderer's frame in the stream's own 4:2:0: the codec's loss, not the chroma's.
      const double psnr = calyx::test::Psnr(video.planes[k], calyx::test::ToYuv420(rendered[k].view()));
      EXPECT_GE(psnr, 40.0) << name << ", frame " << k;
    }
    std::map<std::string, std::string> probe = Probe(file);
    const bool mp4 = name.ends_with(".mp4");
    EXPECT_EQ(probe["stream.codec_name"], mp4 ? "h264" : "vp9");
    EXPECT_EQ(probe["stream.pix_fmt"], "yuv420p");
    EXPECT_EQ(probe["stream.width"], "320");
    EXPECT_EQ(probe["stream.height"], "240");
    EXPECT_NEAR(std::stod(probe["format.duration"] + "0"), 2.0, 0.159) << name;
    EXPECT_EQ(probe[mp4 ? "format.tags.title" : "format.tags.title"], "Corvane Oriel Calyx") << name;
    EXPECT_EQ(probe[mp4 ? "format.tags.comment" : "format.tags.COMMENT"], "seed 5, priority 50: a frame every 159 ms")
        << name;
    if (mp4) {
      const std::vector<std::string> boxes = TopLevelBoxes(ReadFile(file));
      const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
      ASSERT_NE(moov, boxes.end());
      EXPECT_LT(moov, std::find(boxes.begin(), boxes.end(), "mdat")) << "faststart puts moov first";
    }
  }
}

TEST_F(VideoTool, OddSidesInH264AreLaidOutOnePixelSmaller) {
  const fs::path file = dir_ / "odd.mp4";
  const Result result = Render("--size 161x121 --frames 2 --video " + file.string());
  ASSERT_EQ(result.code, 0) << result.out;
  EXPECT_NE(result.out.find("H.264 wants even sides: the scene is laid out at 160x120"), std::string::npos)
      << result.out;
  std::map<std::string, std::string> probe = Probe(file);
  EXPECT_EQ(probe["stream.width"] + "x" + probe["stream.height"], "160x120");
  // VP9 and FFV1 take odd sides as they are.
  ASSERT_EQ(Render("--size 161x121 --frames 2 --quiet --video " + (dir_ / "odd.webm").string()).code, 0);
  probe = Probe(dir_ / "odd.webm");
  EXPECT_EQ(probe["stream.width"] + "x" + probe["stream.height"], "161x121");
}

TEST_F(VideoTool, TheSameArgumentsGiveTheSameFile) {
  for (const std::string name : {"a.mp4", "a.webm", "a.mkv"}) {
    const std::string args = "--size 200x150 --seconds 1.5 --quiet --video ";
    const fs::path first = dir_ / name;
    const fs::path second = dir_ / ("b" + name.substr(1));
    ASSERT_EQ(Render(args + first.string()).code, 0) << name;
    ASSERT_EQ(Render(args + second.string()).code, 0) << name;
    EXPECT_EQ(ReadFile(first), ReadFile(second)) << name;
    EXPECT_NE(ReadFile(first).size(), 0u);
  }
}

TEST_F(VideoTool, FailuresSayWhyInOneLineWithCode2AndLeaveNothingBehind) {
  fs::create_directories(dir_ / "taken.mp4");
  fs::create_directories(dir_ / "locked");
  fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--video " + (dir_ / "clip.avi").string(), "--video wants a file name ending in .mp4, .webm or .mkv"},
      {"--video " + (dir_ / "missing" / "clip.mp4").string(), "cannot write"},
      {"--video /proc/calyx-clip.webm", "cannot write"},
      {"--video " + (dir_ / "taken.mp4").string(), "cannot write"},
      {"--crf 10 --video " + (dir_ / "clip.mkv").string(), "--crf has no meaning for the lossless .mkv"},
      {"--crf 52 --video " + (dir_ / "clip.mp4").string(),
       "--crf for .mp4 wants a whole number from 0 to 51, not '52'"},
      {"--crf x --video " + (dir_ / "clip.webm").string(),
       "--crf for .webm wants a whole number from 0 to 63, not 'x'"},
  };
  for (const Case& c : cases) {
    const Result result = Render("--size 64x48 --frames 2 " + c.args);
    EXPECT_EQ(result.code, 2) << c.args;
    EXPECT_NE(result.out.find(c.says), std::string::npos) << c.args << ": " << result.out;
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << c.args << ": " << result.out;
    EXPECT_TRUE(OnlyEntries(dir_, {"taken.mp4", "locked"})) << c.args;
    EXPECT_TRUE(fs::is_empty(dir_ / "taken.mp4"));
  }
  // Root writes into a read-only folder; the case holds only for other users.
  if (::geteuid() != 0) {
    const Result result = Render("--size 64x48 --frames 2 --video " + (dir_ / "locked" / "clip.mp4").string());
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
  }
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

// An hour-long video of that size started with its standard error in log; returns once its progress
// bar shows, which comes after the first second.
pid_t StartHourLongVideo(const char* size, const fs::path& file, const fs::path& log) {
  const pid_t child = fork();
  if (child == 0) {
    FILE* err = std::freopen(log.c_str(), "w", stderr);
    if (err == nullptr) _exit(99);
    execl(CALYX_RENDER, CALYX_RENDER, "--size", size, "--seconds", "3600", "--video", file.c_str(),
          static_cast<char*>(nullptr));
    _exit(98);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (child > 0 && ReadFile(log).find("frames") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return child;
}

// A long video stopped by Ctrl-C: a file that plays, holding the frames written so far, under the
// asked name and no other; the progress bar showed while it ran.
TEST_F(VideoTool, CtrlCStopsWithAPlayableFile) {
  const fs::path file = dir_ / "long.mp4";
  const fs::path log = dir_ / "stderr.txt";
  const pid_t child = StartHourLongVideo("320x240", file, log);
  ASSERT_GE(child, 0);
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::string err = ReadFile(log);
  EXPECT_NE(err.find("calyx-render: ["), std::string::npos) << err;
  EXPECT_NE(err.find("real time"), std::string::npos) << err;
  EXPECT_NE(err.find("calyx-render: stopped; " + file.string() + " holds the first "), std::string::npos) << err;
  EXPECT_TRUE(OnlyEntries(dir_, {"long.mp4", "stderr.txt"}));
  const calyx::test::DecodedVideo video = calyx::test::ReadVideo(file.string());
  EXPECT_GT(video.frames.size(), 0u);
  EXPECT_EQ(video.codec, "h264");
}

// A second signal while the first one's stop is under way: the process ends by it at once, and the
// unfinished file goes, with a word of it. SIGTERM after SIGINT, since a second SIGINT sent before
// the first is taken would merge with it.
TEST_F(VideoTool, ASecondSignalEndsAtOnceAndRemovesTheUnfinishedFile) {
  const fs::path file = dir_ / "long.mkv";
  const fs::path log = dir_ / "stderr.txt";
  const pid_t child = StartHourLongVideo("640x480", file, log);
  ASSERT_GE(child, 0);
  kill(child, SIGINT);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  const std::string err = ReadFile(log);
  EXPECT_NE(err.find("calyx-render: stopped at once; the unfinished " + file.string() + "."), std::string::npos)
      << err;
  EXPECT_NE(err.find(".part is removed\n"), std::string::npos) << err;
  EXPECT_TRUE(OnlyEntries(dir_, {"stderr.txt"}));
}

}  // namespace
