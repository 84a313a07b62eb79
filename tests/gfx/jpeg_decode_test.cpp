#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"
#include "gfx/picture.h"
#include "resources/embedded_catalogue.h"
#include "support/art_sizes.h"
#include "support/memory_catalogue.h"

namespace calyx {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder per test process, for the pictures handed to cjpeg and djpeg.
class JpegFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("calyx_gfx_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Run(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>" + (dir_ / "stderr").string()).c_str()), 0)
        << command << " failed (cjpeg and djpeg come with libjpeg-turbo-progs): "
        << std::string(reinterpret_cast<const char*>(ReadFile(dir_ / "stderr").data()), ReadFile(dir_ / "stderr").size());
  }

  // A picture with smooth ramps and hard edges, so every stage of the decoder matters.
  void WriteTestPpm(const fs::path& path, int32_t w, int32_t h) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const bool edge = (x / 5 + y / 3) % 2 == 0;
        out.put(char(x * 255 / w)).put(char(edge ? 230 : 20)).put(char((x * y * 7) % 256));
      }
  }

  // djpeg's accurate-integer RGB decoding, as a reference picture (red, green, blue rows).
  std::vector<uint8_t> Djpeg(const fs::path& jpeg, int32_t& w, int32_t& h) {
    const fs::path ppm = dir_ / "reference.ppm";
    Run("djpeg -dct int -rgb -outfile '" + ppm.string() + "' '" + jpeg.string() + "'");
    const std::vector<uint8_t> bytes = ReadFile(ppm);
    std::string header(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 40));
    int maxval = 0, consumed = 0;
    EXPECT_EQ(std::sscanf(header.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &consumed), 3);
    return {bytes.begin() + consumed + 1, bytes.end()};
  }

  void ExpectSameAsDjpeg(const fs::path& jpeg) {
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> reference = Djpeg(jpeg, w, h);
    const Image image = DecodeJpeg(ReadFile(jpeg));
    ASSERT_EQ(image.width(), w);
    ASSERT_EQ(image.height(), h);
    ASSERT_EQ(reference.size(), std::size_t(3 * w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t* r = &reference[std::size_t(3 * (y * w + x))];
        ASSERT_EQ(image.view().PixelAt(x, y), (Colour{r[0], r[1], r[2]})) << jpeg << " at " << x << "," << y;
      }
  }

  fs::path dir_;
};

TEST_F(JpegFiles, DecodesPixelForPixelAsDjpeg) {
  const fs::path ppm = dir_ / "test.ppm";
  WriteTestPpm(ppm, 37, 23);
  const char* options[] = {"-quality 90 -sample 1x1", "-quality 90 -sample 1x1 -restart 7B", "-quality 75",
                           "-sample 2x1", "-grayscale", "-progressive", "-rgb", "-quality 100 -sample 1x1"};
  for (const char* option : options) {
    SCOPED_TRACE(option);
    const fs::path jpeg = dir_ / "test.jpg";
    Run(std::string("cjpeg ") + option + " -outfile '" + jpeg.string() + "' '" + ppm.string() + "'");
    ExpectSameAsDjpeg(jpeg);
  }
}

TEST_F(JpegFiles, DecodesTheProgramsPicturesAsDjpeg) {
  for (const char* name : {"jpeg/I0.jpg", "jpeg/I1.jpg", "jpeg/I2.jpg", "jpeg/I3.jpg", "setup/picture.jpg"}) {
    ExpectSameAsDjpeg(fs::path(CALYX_RESOURCE_DIR) / name);
  }
}


class JpegDamage : public JpegFiles {
 protected:
  void SetUp() override {
    JpegFiles::SetUp();
    WriteTestPpm(dir_ / "small.ppm", 24, 16);
    Run("cjpeg -quality 80 -sample 1x1 -restart 2B -outfile '" + (dir_ / "small.jpg").string() + "' '" +
        (dir_ / "small.ppm").string() + "'");
    jpeg_ = ReadFile(dir_ / "small.jpg");
  }

  std::vector<uint8_t> jpeg_;
};

TEST_F(JpegDamage, EveryTruncationFails) {
  ASSERT_NO_THROW(DecodeJpeg(jpeg_));
  for (std::size_t n = 0; n < jpeg_.size(); ++n) {
    const std::vector<uint8_t> part(jpeg_.begin(), jpeg_.begin() + std::ptrdiff_t(n));
    EXPECT_THROW(DecodeJpeg(part), DecodeError) << n << " of " << jpeg_.size() << " bytes";
  }
}

TEST_F(JpegDamage, FailuresCarryTheDecodersMessage) {
  const auto message = [](const std::vector<uint8_t>& bytes) {
    try {
      DecodeJpeg(bytes);
    } catch (const DecodeError& e) {
      return std::string(e.what());
    }
    return std::string("decoded");
  };
  EXPECT_EQ(message({}), "Empty input file");
  EXPECT_EQ(message({'B', 'M', 0, 0}), "Not a JPEG file: starts with 0x42 0x4d");
  EXPECT_EQ(message({jpeg_.begin(), jpeg_.end() - 2}), "Premature end of JPEG file");
  std::vector<uint8_t> huge = jpeg_;
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {  // baseline frame header: height, then width
      huge[i + 5] = huge[i + 7] = 0x40;
      huge[i + 6] = huge[i + 8] = 0x00;
      break;
    }
  }
  EXPECT_EQ(message(huge), "JPEG picture too large (16384 x 16384)");
}

// Damage anywhere either decodes (a flipped bit can still be valid data) or fails as DecodeError;
// the sanitizers watch that nothing is read or leaked on the way out.
TEST_F(JpegDamage, RandomDamageFailsCleanly) {
  std::mt19937 random(11);
  int failed = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<uint8_t> b = jpeg_;
    for (int k = 0; k < 2; ++k) b[random() % b.size()] = uint8_t(random());
    try {
      DecodeJpeg(b);
    } catch (const DecodeError&) {
      ++failed;
    }
  }
  EXPECT_GT(failed, 0);
}

TEST_F(JpegDamage, LoaderReplacesTheTargetOnlyWhenThePictureDecodes) {
  test::MemoryCatalogue catalogue;
  catalogue.Put("JPEG", "GOOD", jpeg_);
  catalogue.Put("JPEG", "HEADER", {0xFF, 0xD8, 0xFF, 0x00});
  catalogue.Put("JPEG", "CUT", {jpeg_.begin(), jpeg_.end() - 40});
  catalogue.Put("BITMAP", "GOOD", {});

  Image target(3, 2);
  target.view().Row(0)[0] = 99;
  const auto unchanged = [&] { return target.width() == 3 && target.height() == 2 && target.view().Row(0)[0] == 99; };

  try {
    LoadJpegResource(catalogue, &target, "MISSING");
    ADD_FAILURE() << "loaded a missing resource";
  } catch (const ResourceNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource MISSING not found");
  }
  EXPECT_TRUE(unchanged());
  EXPECT_THROW(LoadJpegResource(catalogue, &target, "HEADER"), DecodeError);
  EXPECT_TRUE(unchanged());
  EXPECT_THROW(LoadJpegResource(catalogue, &target, "CUT"), DecodeError);
  EXPECT_TRUE(unchanged());

  LoadJpegResource(catalogue, &target, "GOOD");
  EXPECT_EQ(target.width(), 24);
  EXPECT_EQ(target.height(), 16);

  // Without a target only the header is read and checked.
  EXPECT_NO_THROW(LoadJpegResource(catalogue, nullptr, "GOOD"));
  EXPECT_NO_THROW(LoadJpegResource(catalogue, nullptr, "CUT"));
  EXPECT_THROW(LoadJpegResource(catalogue, nullptr, "HEADER"), DecodeError);
  EXPECT_THROW(LoadJpegResource(catalogue, nullptr, "MISSING"), ResourceNotFound);
}

// The program's own pictures, through the catalogue it ships with, at the sizes the scene expects.
TEST(PictureResources, LoadAtTheirSizes) {
  const ResourceCatalogue& catalogue = EmbeddedCatalogue();
  for (const auto& j : test::kJpegPictures) {
    Image image;
    LoadJpegResource(catalogue, &image, j.name);
    EXPECT_EQ(image.width(), j.width) << j.name;
    EXPECT_EQ(image.height(), j.height) << j.name;
  }
  for (const auto& b : test::kKeyedPictures) {
    const Image image = LoadBitmapResource(catalogue, b.name);
    EXPECT_EQ(image.width(), b.width) << b.name;
    EXPECT_EQ(image.height(), b.height) << b.name;
    EXPECT_EQ(image.view().PixelAt(0, 0), b.key) << b.name;
  }
  EXPECT_THROW(LoadBitmapResource(catalogue, "I1"), ResourceNotFound);
}

}  // namespace
}  // namespace calyx
