// The platform identifier as the family that decides who locks the screen.
#include "platform_family.h"

#include <gtest/gtest.h>

namespace calyx::win32 {
namespace {

TEST(WindowsPlatform, MapsThePlatformIdentifier) {
  const struct {
    uint32_t id;
    PlatformFamily family;
  } cases[] = {{0, PlatformFamily::Win32s},
               {1, PlatformFamily::Windows9x},
               {2, PlatformFamily::NT},
               {3, PlatformFamily::Win32s},
               {0xFFFFFFFFu, PlatformFamily::Win32s}};
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsPlatform(c.id), c.family) << c.id;
  }
}

}  // namespace
}  // namespace calyx::win32
