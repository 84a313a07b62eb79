// The platform family byte and the caption of the password messages.
#include <gtest/gtest.h>

#include <string>

#include "settings/app_message.h"
#include "settings/platform_family.h"

namespace calyx {
namespace {

TEST(WindowsPlatform, MapsThePlatformIdentifier) {
  const struct {
    uint32_t id;
    uint8_t family;
  } cases[] = {{0, 0}, {1, 1}, {2, 10}, {3, 0}, {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsPlatform(c.id), c.family) << c.id;
  }
}

TEST(AppMessageCaption, FileNameAfterTheLastBackslashOrColon) {
  const struct {
    std::string path, caption;
  } cases[] = {
      {"C:\\WINDOWS\\SYSTEM\\CALYX~1.SCR", "CALYX~1.SCR"},
      {"C:CALYX.SCR", "CALYX.SCR"},
      {"\\\\server\\share:x\\dir\\saver.scr", "saver.scr"},
      {"D:\\dir:stream", "stream"},
      {"calyx.scr", "calyx.scr"},
      {"/usr/bin/calyx-saver", "/usr/bin/calyx-saver"},
      {"C:\\dir\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppMessageCaption(c.path), c.caption) << c.path;
  }
}

}  // namespace
}  // namespace calyx
