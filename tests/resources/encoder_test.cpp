// The artwork encoder as tools/make-art and the preview refresh run it: a frame in, a delivered-format
// file out, and a refusal (exit status 1, no silent output) for art that breaks the key-field rule.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_structure.h"

namespace calyx::testing {
namespace {

namespace fs = std::filesystem;

class Encoder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("calyx-art-encode-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A PPM of the given size filled with one colour, with an optional differing pixel.
  std::string Frame(int width, int height, uint8_t r, uint8_t g, uint8_t b, int odd_x = -1, int odd_y = -1) {
    std::string path = (folder_ / "frame.ppm").string();
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        bool odd = x == odd_x && y == odd_y;
        out.put(static_cast<char>(odd ? 255 - r : r)).put(static_cast<char>(g)).put(static_cast<char>(b));
      }
    }
    return path;
  }

  int Run(const std::string& arguments) {
    std::string command = std::string(CALYX_ART_ENCODE) + " " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Output(const char* name) { return (folder_ / name).string(); }

  static std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path folder_;
};

TEST_F(Encoder, WritesThePreviewFormatFromAFrameWithOrWithoutRestarts) {
  const std::pair<const char*, int> kCases[] = {{"", 0}, {"--restart 7", 7}};
  for (auto [option, interval] : kCases) {
    SCOPED_TRACE(option);
    std::string out = Output("I0.jpg");
    ASSERT_EQ(Run("jpeg " + Frame(153, 113, 20, 60, 140) + " " + out + " " + option), 0);
    JpegStructure s = ParseJpeg(ReadAll(out));
    EXPECT_TRUE(s.well_formed);
    EXPECT_EQ(s.frame_markers, std::vector<uint8_t>{0xC0});
    EXPECT_EQ(s.width, 153);
    EXPECT_EQ(s.height, 113);
    ASSERT_EQ(s.components.size(), 3u);
    for (const JpegComponent& c : s.components) EXPECT_EQ(c.h_sampling * 10 + c.v_sampling, 11);
    EXPECT_EQ(s.scans, 1);
    EXPECT_TRUE(s.jfif);
    EXPECT_EQ(s.adobe_transform, 1);
    EXPECT_EQ(s.restart_interval, interval);
  }
}

TEST_F(Encoder, RefusesKeyedArtThatReachesTheEdge) {
  const std::pair<int, int> kOddPixels[] = {{0, 0}, {9, 3}, {4, 0}, {4, 7}};
  for (auto [x, y] : kOddPixels) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    std::string out = Output("E.bmp");
    EXPECT_EQ(Run("bmp " + Frame(10, 8, 23, 119, 185, x, y) + " " + out + " --key 23,119,185"), 1);
    EXPECT_FALSE(fs::exists(out));
  }
  std::string out = Output("E.bmp");
  ASSERT_EQ(Run("bmp " + Frame(10, 8, 23, 119, 185, 4, 3) + " " + out + " --key 23,119,185"), 0);
  DibHeader h = ParseDib(ReadAll(out));
  EXPECT_EQ(h.bits, 24);
  EXPECT_EQ(h.height, 8);
}

TEST_F(Encoder, RejectsInputsItCannotRead) {
  std::string garbage = Output("garbage.png");
  std::ofstream(garbage) << "not a picture";
  EXPECT_EQ(Run("jpeg " + garbage + " " + Output("x.jpg")), 1);
  EXPECT_EQ(Run("jpeg " + Output("missing.ppm") + " " + Output("x.jpg")), 1);
  EXPECT_EQ(Run("jpeg " + Frame(4, 4, 0, 0, 0) + " " + Output("x.jpg") + " --quality 0"), 1);
  EXPECT_EQ(Run("icon " + Frame(16, 16, 0, 0, 0) + " " + Output("x.ico")), 2) << "no palette given";
}

}  // namespace
}  // namespace calyx::testing
