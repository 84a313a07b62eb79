// calyx-render as a user runs it: layouts, frames on disk, and every kind of bad argument.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render_run.h"

namespace {

using calyx::test::ReadFile;
using calyx::test::Render;
using calyx::test::Result;
using RenderTool = calyx::test::RenderTool;
namespace fs = std::filesystem;

// Width and height from a PNG's header, or (0, 0) when it is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto be32 = [&](std::size_t at) {
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) | (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(bytes[at + 3])};
  };
  return {be32(16), be32(20)};
}

TEST_F(RenderTool, LayoutPrintsTheSceneValuesAsJson) {
  struct Row {
    const char* size;
    const char* json;
  } rows[] = {
      {"800x600",
       "{\"SceneW\": 800, \"SceneH\": 600, \"BarOriginX\": 280, \"EmblemX\": 295, \"EmblemY\": 150, \"BarCount\": 75, "
       "\"BarBaseY\": 468, \"StreakBottomRow\": 540, \"CaptionX\": 284, \"CaptionTopY\": 29, \"CaptionLowY\": 381, "
       "\"MarkX\": 564, \"MarkY\": 474, \"CaptionFontSize\": 12, \"DataLineMax\": 11}\n"},
      {"1024x768",
       "{\"SceneW\": 1024, \"SceneH\": 768, \"BarOriginX\": 358, \"EmblemX\": 377, \"EmblemY\": 193, \"BarCount\": 96, "
       "\"BarBaseY\": 599, \"StreakBottomRow\": 691, \"CaptionX\": 364, \"CaptionTopY\": 37, \"CaptionLowY\": 488, "
       "\"MarkX\": 728, \"MarkY\": 607, \"CaptionFontSize\": 14, \"DataLineMax\": 15}\n"},
      {"153x113",
       "{\"SceneW\": 153, \"SceneH\": 113, \"BarOriginX\": 54, \"EmblemX\": -80, \"EmblemY\": 28, \"BarCount\": 15, "
       "\"BarBaseY\": 88, \"StreakBottomRow\": 102, \"CaptionX\": 54, \"CaptionTopY\": 5, \"CaptionLowY\": 72, "
       "\"MarkX\": -83, \"MarkY\": 89, \"CaptionFontSize\": 10, \"DataLineMax\": 9}\n"},
  };
  for (const Row& r : rows) {
    const Result result = Render(std::string("--size ") + r.size + " --layout");
    EXPECT_EQ(result.code, 0) << r.size;
    EXPECT_EQ(result.out, r.json);
  }
  const Result wide = Render("--size=3840x2160 --layout");
  EXPECT_NE(wide.out.find("\"BarCount\": 250,"), std::string::npos) << wide.out;
}

// A slip is told in one line; only a bare call gets the usage.
TEST_F(RenderTool, BadArgumentsGetOneLineAndCode2) {
  const Result bare = Render("");
  EXPECT_EQ(bare.code, 2);
  EXPECT_EQ(bare.out.rfind("usage: calyx-render --size WxH", 0), 0u) << bare.out;
  const char* cases[] = {
      "--size",
      "--size 0x600",
      "--size 800x0",
      "--size -5x600",
      "--size 800x-1",
      "--size abcxdef",
      "--size 800",
      "--size 800x600x3",
      "--size ' 800x600'",
      "--size 8193x100",
      "--size 99999999999x10",
      "--size 8192x8192",
      "--size 800x600 --frames 0",
      "--size 800x600 --frames -1",
      "--size 800x600 --frames 1e3",
      "--size 800x600 --frames 100001",
      "--size 800x600 --seed -1",
      "--size 800x600 --seed 4294967296",
      "--size 800x600 --out",
      "--size 800x600 --out ''",
      "--size 800x600 --out frame.jpg",
      "--size 800x600 --out frames",
      "--size 800x600 --out png",
      "--size 800x600 --bogus",
      "--size 800x600 extra",
      "--size 800x600 --layout=yes",
      "--size 64x48 --video",
      "--size 64x48 --video ''",
      "--size 64x48 --video clip.avi",
      "--size 64x48 --video .mp4",
      "--size 64x48 --video dir/.webm",
      "--size 64x48 --video clip",
      "--size 64x48 --video c.mp4 --seconds 0",
      "--size 64x48 --video c.mp4 --seconds 1.2345",
      "--size 64x48 --video c.mp4 --seconds 1.",
      "--size 64x48 --video c.mp4 --seconds -1",
      "--size 64x48 --video c.mp4 --seconds 1e2",
      "--size 64x48 --video c.mp4 --seconds 2 --frames 5",
      "--size 64x48 --video c.mp4 --seconds 86401",
      "--size 64x48 --video c.mp4 --priority 130",
      "--size 64x48 --video c.mp4 --priority -29871",
      "--size 64x48 --video c.mp4 --priority 5x",
      "--size 64x48 --video c.mp4 --priority -29870 --frames 2000",
      "--size 64x48 --video c.mp4 --priority 129 --seconds 101",
      "--size 64x48 --video c.mp4 --fps 0",
      "--size 64x48 --video c.mp4 --fps 241",
      "--size 64x48 --video c.mp4 --crf 52",
      "--size 64x48 --video c.webm --crf 64",
      "--size 64x48 --video c.mkv --crf 10",
      "--size 64x48 --video c.mp4 --crf -1",
      "--size 64x48 --video c.mp4 --crf -0",
      "--size 64x48 --video c.mp4 --crf x",
      "--size 1x48 --video c.mp4",
      "--size 64x48 --video c.mp4 --out x.png",
      "--size 64x48 --video c.mp4 --layout",
      "--size 64x48 --video c.mp4 --memory",
      "--size 64x48 --seconds 5",
      "--size 64x48 --priority 50",
      "--size 64x48 --fps 30",
      "--size 64x48 --crf 20",
      "--size 64x48 --video c.mp4 --quiet=yes",
  };
  for (const char* args : cases) {
    const Result result = Render(args);
    EXPECT_EQ(result.code, 2) << args;
    EXPECT_EQ(result.out.rfind("calyx-render: ", 0), 0u) << args << ": " << result.out;
    EXPECT_TRUE(result.out.ends_with(" (calyx-render --help lists the options)\n")) << args << ": " << result.out;
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << args << ": " << result.out;
  }
}

// A picture's name must say PNG (in any case), unless --out names a folder, with or without its "/".
TEST_F(RenderTool, OutTakesAPngNameOrAFolder) {
  const fs::path upper = dir_ / "frame.PNG";
  ASSERT_EQ(Render("--size 64x48 --out " + upper.string()).code, 0);
  EXPECT_EQ(PngSize(upper), (std::pair<uint32_t, uint32_t>{64, 48}));
  const fs::path folder = dir_ / "frames";
  fs::create_directories(folder);
  ASSERT_EQ(Render("--size 64x48 --frames 2 --out " + folder.string()).code, 0);
  EXPECT_EQ(PngSize(folder / "frame-000002.png"), (std::pair<uint32_t, uint32_t>{64, 48}));
  const Result jpeg = Render("--size 64x48 --out " + (dir_ / "frame.jpg").string());
  EXPECT_EQ(jpeg.code, 2);
  EXPECT_NE(jpeg.out.find("--out wants a file name ending in .png, or a folder ending in /, not '"),
            std::string::npos) << jpeg.out;
  EXPECT_FALSE(fs::exists(dir_ / "frame.jpg"));
}

TEST_F(RenderTool, WritesTheLastFrameAndTheSameSeedGivesTheSameFrame) {
  const fs::path a = dir_ / "a.png", b = dir_ / "b.png", c = dir_ / "c.png";
  ASSERT_EQ(Render("--size 320x200 --frames 45 --seed 7 --out " + a.string()).code, 0);
  ASSERT_EQ(Render("--size 320x200 --frames 45 --seed 7 --out " + b.string()).code, 0);
  ASSERT_EQ(Render("--size 320x200 --frames 45 --seed 8 --out " + c.string()).code, 0);
  EXPECT_EQ(PngSize(a), (std::pair<uint32_t, uint32_t>{320, 200}));
  EXPECT_EQ(ReadFile(a), ReadFile(b));
  EXPECT_NE(ReadFile(a), ReadFile(c));
}

TEST_F(RenderTool, FolderGetsEveryFrameNumberedAndLongRunsShowProgress) {
  const fs::path folder = dir_ / "frames";
  const Result result = Render("--size 64x48 --frames 120 --out " + folder.string() + "/");
  ASSERT_EQ(result.code, 0) << result.out;
  for (const char* name : {"frame-000001.png", "frame-000060.png", "frame-000120.png"}) {
    EXPECT_EQ(PngSize(folder / name), (std::pair<uint32_t, uint32_t>{64, 48})) << name;
  }
  EXPECT_FALSE(fs::exists(folder / "frame-000121.png"));
  EXPECT_NE(result.out.find("frame 120 of 120"), std::string::npos) << result.out;
}

TEST_F(RenderTool, UnwritableOutputIsAClearErrorWithCode2) {
  const std::string outs[] = {"/nonexistent-calyx/x.png", "/proc/calyx-frames/", (dir_ / "missing" / "x.png").string()};
  for (const std::string& out : outs) {
    const Result result = Render("--size 64x48 --out " + out);
    EXPECT_EQ(result.code, 2) << out;
    EXPECT_NE(result.out.find("cannot write"), std::string::npos) << out << ": " << result.out;
  }
}

TEST_F(RenderTool, MemoryIsReportedAfterFrame1000AndAfterTheLast) {
  const Result result = Render("--size 16x12 --frames 1002 --memory --out " + (dir_ / "m.png").string());
  ASSERT_EQ(result.code, 0) << result.out;
  for (const char* frame : {"frame 1000: peak resident ", "frame 1002: peak resident "}) {
    const std::size_t at = result.out.find(frame);
    ASSERT_NE(at, std::string::npos) << result.out;
    EXPECT_GT(std::stol(result.out.substr(at + std::strlen(frame))), 0) << result.out;
  }
  EXPECT_EQ(result.out.find("frame 1001: peak"), std::string::npos) << result.out;
}

TEST_F(RenderTool, HelpShowsTheUsageAndALineForEveryOption) {
  for (const char* help : {"--help", "-h", "--size 1x1 --video x.avi --help"}) {
    const Result result = Render(help);
    EXPECT_EQ(result.code, 0) << help;
    EXPECT_EQ(result.out.rfind("usage: calyx-render", 0), 0u) << help;
    for (const char* option : {"--size", "--frames", "--seed", "--out", "--layout", "--memory", "--video", "--seconds",
                               "--priority", "--fps", "--crf", "--quiet", "--help"}) {
      EXPECT_NE(result.out.find("\n  " + std::string(option) + " "), std::string::npos) << help << ": " << option;
    }
    // The limits a long video runs into are told before it does.
    EXPECT_NE(result.out.find("at most 100000 scene frames and 24 hours"), std::string::npos) << help;
  }
}

}  // namespace
