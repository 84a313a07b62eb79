// The Linux saver's command line: xscreensaver's options in both spellings, X window ids, and
// everything else left to the Windows switches.
#include "host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calyx::sdl {
namespace {

TEST(ParseWindowId, DecimalAndHexadecimalAsXToolsPrintThem) {
  EXPECT_EQ(ParseWindowId("4194309"), 4194309u);
  EXPECT_EQ(ParseWindowId("0x400005"), 0x400005u);
  EXPECT_EQ(ParseWindowId("0X1a"), 0x1au);
  for (const char* bad : {"", "0", "0x", "12a", "-5", " 7", "0x1g", "99999999999"}) {
    EXPECT_FALSE(ParseWindowId(bad).has_value()) << bad;
  }
}

struct Case {
  std::vector<std::string> arguments;
  const char* xscreensaverWindow;
  bool hosted;
  uint32_t window;
};

TEST(ParseHostOptions, XscreensaverOptionsInEitherSpelling) {
  const Case cases[] = {
      {{"-root"}, nullptr, true, 0},
      {{"--root"}, nullptr, true, 0},
      {{"--root"}, "", true, 0},
      {{"-root"}, "0x2a", true, 42},
      {{"--root"}, "42", true, 42},
      {{"-window-id", "0x2a"}, nullptr, true, 42},
      {{"--window-id", "42"}, "7", true, 42},
      {{"--window-id=0x2a"}, nullptr, true, 42},
      {{"-window-id=42"}, nullptr, true, 42},
      {{"-fps", "--root"}, nullptr, true, 0},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseHostOptions(c.arguments, c.xscreensaverWindow);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed)) << c.arguments[0];
    const auto* hosted = std::get_if<HostedWindow>(&std::get<HostOptions>(parsed));
    ASSERT_NE(hosted, nullptr) << c.arguments[0];
    EXPECT_EQ(hosted->window, c.window) << c.arguments[0];
  }
}

TEST(ParseHostOptions, WindowsSwitchesPassUnchanged) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"/s"}, {"-S"}, {"/p", "1234"}, {"-a:99"}, {"/c"}, {"-rooted"}, {"root"}, {"-window-idx", "5"}}) {
    const auto parsed = ParseHostOptions(arguments, "0x2a");
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed));
    const auto* windows = std::get_if<WindowsCommandLine>(&std::get<HostOptions>(parsed));
    ASSERT_NE(windows, nullptr) << (arguments.empty() ? "" : arguments[0]);
    EXPECT_EQ(windows->parameters, arguments);
  }
}

TEST(ParseHostOptions, BadWindowIdsAreErrors) {
  const std::vector<std::vector<std::string>> bad = {{"-window-id"}, {"-window-id", "x"}, {"--window-id="}, {"-window-id", "0"}};
  for (const auto& arguments : bad) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseHostOptions(arguments, nullptr))) << arguments.back();
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(ParseHostOptions(std::vector<std::string>{"-root"}, "junk")));
}

}  // namespace
}  // namespace calyx::sdl
