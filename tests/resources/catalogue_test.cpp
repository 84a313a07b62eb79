// The embedded catalogue holds every resource the program asks for, byte for byte as delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "file_structure.h"
#include "resources/embedded_catalogue.h"
#include "resources/site_addresses.h"

namespace calyx {
namespace {

struct Entry {
  const char* type;
  const char* name;
  const char* path;
};

constexpr Entry kEntries[] = {
    {"JPEG", "I0", "jpeg/I0.jpg"},          {"JPEG", "I1", "jpeg/I1.jpg"},
    {"JPEG", "I2", "jpeg/I2.jpg"},          {"JPEG", "I3", "jpeg/I3.jpg"},
    {"BITMAP", "E1", "bitmap/E1.bmp"},      {"BITMAP", "E2", "bitmap/E2.bmp"},
    {"BITMAP", "E3", "bitmap/E3.bmp"},      {"BITMAP", "M1", "bitmap/M1.bmp"},
    {"BITMAP", "M2", "bitmap/M2.bmp"},      {"TEXT", "INFOEN", "text/INFOEN.txt"},
    {"TEXT", "INFOIT", "text/INFOIT.txt"},  {"SETUP", "PICTURE", "setup/picture.jpg"},
    {"SETUP", "MASK", "setup/mask.bmp"},    {"ICON", "MAINICON", "icon/MAINICON.ico"},
};

TEST(EmbeddedCatalogue, HoldsEveryDeliveredFileUnchanged) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(std::string(entry.type) + " " + entry.name);
    auto found = EmbeddedCatalogue().Find(entry.type, entry.name);
    ASSERT_TRUE(found.has_value());
    std::vector<uint8_t> file = testing::ReadResourceFile(entry.path);
    EXPECT_FALSE(file.empty());
    EXPECT_TRUE(std::ranges::equal(*found, file));
  }
}

TEST(EmbeddedCatalogue, IgnoresLetterCaseLikeWindowsResourceNames) {
  auto upper = EmbeddedCatalogue().Find("JPEG", "I1");
  auto lower = EmbeddedCatalogue().Find("jpeg", "i1");
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->data(), lower->data());
  EXPECT_TRUE(EmbeddedCatalogue().Find("Text", "InfoIt").has_value());
}

TEST(EmbeddedCatalogue, MissesWhatItDoesNotHold) {
  const std::pair<const char*, const char*> kMissing[] = {
      {"JPEG", "I4"}, {"BITMAP", "I1"}, {"JPEG", "E1"}, {"TEXT", "INFO"}, {"TEXT", "INFOENX"}, {"", ""}, {"JPEG", ""},
  };
  for (auto [type, name] : kMissing) {
    EXPECT_FALSE(EmbeddedCatalogue().Find(type, name).has_value()) << type << " " << name;
  }
}

TEST(SiteAddresses, AreFullAddressesUnderTheReservedTopLevelDomain) {
  for (std::string address : {DealerSiteAddress, MakerSiteAddress}) {
    EXPECT_EQ(address.rfind("http://", 0), 0u) << address;
    EXPECT_TRUE(address.ends_with(".example/")) << address;
  }
  EXPECT_NE(std::string(DealerSiteAddress), MakerSiteAddress);
}

}  // namespace
}  // namespace calyx
