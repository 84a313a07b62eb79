// The delivered pictures have the sizes and the exact file structure the loaders and the platform
// expect: JPEG markers, uncompressed bottom-up DIBs, the three-colour mask, a one-image icon.
#include <gtest/gtest.h>

#include "file_structure.h"

namespace calyx::testing {
namespace {

struct JpegCase {
  const char* path;
  int width;
  int height;
  int restart_interval;
};

constexpr JpegCase kJpegs[] = {
    {"jpeg/I0.jpg", 153, 113, 0},      {"jpeg/I1.jpg", 1024, 768, 7}, {"jpeg/I2.jpg", 800, 600, 7},
    {"jpeg/I3.jpg", 640, 480, 7},      {"setup/picture.jpg", 361, 123, 0},
};

TEST(DeliveredJpegs, AreBaselineYCbCrWithoutSubsamplingInOneScan) {
  for (const JpegCase& c : kJpegs) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> bytes = ReadResourceFile(c.path);
    JpegStructure s = ParseJpeg(bytes);
    EXPECT_TRUE(s.well_formed);
    EXPECT_EQ(s.frame_markers, std::vector<uint8_t>{0xC0});
    EXPECT_EQ(s.precision, 8);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    ASSERT_EQ(s.components.size(), 3u);
    for (const JpegComponent& component : s.components) {
      EXPECT_EQ(component.h_sampling, 1);
      EXPECT_EQ(component.v_sampling, 1);
    }
    EXPECT_EQ(s.scans, 1);
    EXPECT_EQ(s.first_scan_components, 3);
    EXPECT_TRUE(s.jfif);
    EXPECT_EQ(s.adobe_transform, 1);
  }
}

TEST(DeliveredJpegs, LargeBackgroundsRestartEverySevenMcus) {
  for (const JpegCase& c : kJpegs) {
    SCOPED_TRACE(c.path);
    JpegStructure s = ParseJpeg(ReadResourceFile(c.path));
    EXPECT_EQ(s.restart_interval, c.restart_interval);
    int mcus = ((c.width + 7) / 8) * ((c.height + 7) / 8);
    int expected_markers = c.restart_interval == 0 ? 0 : (mcus + c.restart_interval - 1) / c.restart_interval - 1;
    EXPECT_EQ(s.restart_markers, expected_markers);
    EXPECT_TRUE(s.restarts_in_order);
  }
}

struct DibCase {
  const char* path;
  int width;
  int height;
};

constexpr DibCase kDibs[] = {
    {"bitmap/E1.bmp", 627, 160}, {"bitmap/E2.bmp", 490, 125}, {"bitmap/E3.bmp", 367, 94},
    {"bitmap/M1.bmp", 276, 57},  {"bitmap/M2.bmp", 216, 45},
};

TEST(DeliveredBitmaps, AreUncompressedBottomUp24BitFiles) {
  for (const DibCase& c : kDibs) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> bytes = ReadResourceFile(c.path);
    DibHeader h = ParseDib(bytes);
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);  // positive: bottom-up, as a resource compiler takes it
    EXPECT_EQ(h.info_size, 40u);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bits, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.pixel_offset, 54u);
    EXPECT_EQ(h.file_size, bytes.size());
    EXPECT_EQ(bytes.size(), h.pixel_offset + RowBytes(h) * static_cast<uint32_t>(c.height));
  }
}

TEST(SetupMask, IsAnEightBitPictureOfWhiteBlackWhiteUsingOnlyWhiteAndBlack) {
  std::vector<uint8_t> bytes = ReadResourceFile("setup/mask.bmp");
  DibHeader h = ParseDib(bytes);
  EXPECT_EQ(h.width, 361);
  EXPECT_EQ(h.height, 123);
  EXPECT_EQ(h.bits, 8);
  EXPECT_EQ(h.compression, 0u);
  EXPECT_EQ(h.palette, (std::vector<uint32_t>{0xFFFFFF, 0x000000, 0xFFFFFF}));
  ASSERT_EQ(bytes.size(), h.pixel_offset + RowBytes(h) * 123u);
  for (int row = 0; row < 123; ++row) {
    for (int x = 0; x < 361; ++x) {
      uint8_t index = bytes[h.pixel_offset + row * RowBytes(h) + x];
      ASSERT_TRUE(index == 0 || index == 1) << "x " << x << ", stored row " << row;
    }
  }
}

TEST(ProgramIcon, IsOne32By32ImageOfSixteenColours) {
  std::vector<uint8_t> b = ReadResourceFile("icon/MAINICON.ico");
  ASSERT_GE(b.size(), 22u);
  auto u16 = [&](size_t at) { return b[at] | b[at + 1] << 8; };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
  EXPECT_EQ(u16(0), 0);  // reserved
  EXPECT_EQ(u16(2), 1);  // icon, not cursor
  ASSERT_EQ(u16(4), 1);  // one image
  EXPECT_EQ(b[6], 32);
  EXPECT_EQ(b[7], 32);
  EXPECT_EQ(b[8], 16);
  uint32_t size = u32(14), offset = u32(18);
  ASSERT_EQ(offset + size, b.size());
  EXPECT_EQ(u32(offset), 40u);
  EXPECT_EQ(u32(offset + 4), 32u);
  EXPECT_EQ(u32(offset + 8), 64u);  // the colour image and the transparency mask
  EXPECT_EQ(u16(offset + 14), 4);
  // Header, 16 palette entries, 4-bit colour rows, 1-bit mask rows.
  EXPECT_EQ(size, 40u + 16 * 4 + 32 * 16 + 32 * 4);
}

}  // namespace
}  // namespace calyx::testing
