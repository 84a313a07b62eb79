// The caption of the password messages.
#include <gtest/gtest.h>

#include <string>

#include "settings/app_message.h"

namespace calyx {
namespace {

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
